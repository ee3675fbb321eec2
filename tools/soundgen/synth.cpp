#include "synth.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace soundgen {
namespace {

constexpr double kTau = 6.283185307179586;

double note(int semitones_from_a4) { return 440.0 * std::pow(2.0, semitones_from_a4 / 12.0); }

// Scales the sound so its loudest sample reaches `peak`, well below full scale.
void normalise(std::vector<float>& s, float peak) {
    float top = 0;
    for (float v : s) top = std::max(top, std::abs(v));
    if (top > 0)
        for (float& v : s) v *= peak / top;
}

// Linear fades at both ends so no sound starts or stops with a click.
void fade(std::vector<float>& s, int rate, double in_seconds, double out_seconds) {
    const auto in = static_cast<std::size_t>(in_seconds * rate), out = static_cast<std::size_t>(out_seconds * rate);
    for (std::size_t i = 0; i < in && i < s.size(); ++i) s[i] *= static_cast<float>(i) / in;
    for (std::size_t i = 0; i < out && i < s.size(); ++i) s[s.size() - 1 - i] *= static_cast<float>(i) / out;
}

// A bell-like tone: a sine and a softer octave, decaying; added at `start` seconds, wrapping
// around the buffer's end when `wrap` is set.
void add_bell(std::vector<float>& s, int rate, double start, double freq, double length, double gain, double decay,
              bool wrap = false) {
    const auto begin = static_cast<std::size_t>(start * rate);
    const auto count = static_cast<std::size_t>(length * rate);
    for (std::size_t i = 0; i < count; ++i) {
        std::size_t at = begin + i;
        if (at >= s.size()) {
            if (!wrap) break;
            at %= s.size();
        }
        const double t = static_cast<double>(i) / rate;
        const double attack = std::min(1.0, t / 0.006);
        const double tail = std::min(1.0, (length - t) / 0.05);
        const double env = attack * tail * std::exp(-t * decay);
        s[at] += static_cast<float>(gain * env * (std::sin(kTau * freq * t) + 0.3 * std::sin(kTau * 2 * freq * t)));
    }
}

// A soft pad note: two slightly detuned sines under a slow swell and release.
void add_pad(std::vector<float>& s, int rate, double start, double freq, double length, double gain) {
    const auto begin = static_cast<std::size_t>(start * rate);
    const auto count = static_cast<std::size_t>(length * rate);
    const double swell = 0.8, release = 1.2;
    for (std::size_t i = 0; i < count; ++i) {
        const std::size_t at = (begin + i) % s.size();
        const double t = static_cast<double>(i) / rate;
        const double env = std::min({1.0, t / swell, (length - t) / release});
        const double v =
            std::sin(kTau * freq * t) + 0.6 * std::sin(kTau * freq * 1.004 * t) + 0.15 * std::sin(kTau * 2 * freq * t);
        s[at] += static_cast<float>(gain * std::max(0.0, env) * v);
    }
}

}  // namespace

std::vector<float> button_click() {
    const int rate = kEffectRate;
    std::vector<float> s(static_cast<std::size_t>(0.09 * rate));
    double phase = 0;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const double t = static_cast<double>(i) / rate;
        const double freq = 1200 - 500 * std::min(1.0, t / 0.05);
        phase += kTau * freq / rate;
        s[i] = static_cast<float>(std::exp(-t * 45) * (std::sin(phase) + 0.25 * std::sin(2 * phase)));
    }
    fade(s, rate, 0.002, 0.02);
    normalise(s, 0.5f);
    return s;
}

std::vector<float> level_passed() {
    const int rate = kEffectRate;
    std::vector<float> s(static_cast<std::size_t>(1.4 * rate));
    // C, E, G and the octave, then the chord rings out.
    const int steps[] = {3, 7, 10, 15};
    for (int k = 0; k < 4; ++k)
        add_bell(s, rate, 0.1 * k, note(steps[k]), 1.4 - 0.1 * k, k == 3 ? 1.0 : 0.7, k == 3 ? 2.5 : 5);
    for (int k : {3, 7, 10}) add_bell(s, rate, 0.42, note(k + 12), 0.95, 0.25, 3);
    fade(s, rate, 0.003, 0.25);
    normalise(s, 0.6f);
    return s;
}

std::vector<float> slide_whoosh() {
    const int rate = kEffectRate;
    std::vector<float> s(static_cast<std::size_t>(0.22 * rate));
    std::uint32_t noise = 0x12345678u;
    double low = 0, band = 0, phase = 0;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const double t = static_cast<double>(i) / rate, x = t / 0.22;
        noise = noise * 1664525u + 1013904223u;
        const double white = static_cast<double>(noise >> 8) / 8388608.0 - 1.0;
        // A state-variable filter sweeping upward gives the air; a quiet rising tone gives the body.
        const double f = 2 * std::sin(3.14159265 * (400 + 2400 * x) / rate);
        low += f * band;
        band += f * (white - low - 0.7 * band);
        phase += kTau * (220 + 260 * x) / rate;
        const double env = std::sin(3.14159265 * std::pow(x, 0.6));
        s[i] = static_cast<float>(env * (0.8 * band + 0.25 * std::sin(phase)));
    }
    fade(s, rate, 0.005, 0.03);
    normalise(s, 0.4f);
    return s;
}

std::vector<float> background_loop() {
    const int rate = kMusicRate;
    constexpr double kBar = 2.0;  // 120 beats a minute, four beats a bar
    constexpr int kBars = 16;     // 32 seconds
    std::vector<float> s(static_cast<std::size_t>(kBar * kBars * rate));
    // Cmaj7, Am7, Fmaj7, G6: two bars each, twice; semitones from A4.
    const int chords[4][4] = {{-21, -17, -14, -10}, {-24, -21, -17, -14}, {-28, -24, -21, -17}, {-26, -22, -19, -17}};
    for (int bar = 0; bar < kBars; bar += 2) {
        const int* chord = chords[(bar / 2) % 4];
        for (int k = 0; k < 4; ++k) add_pad(s, rate, bar * kBar, note(chord[k] + 12), 2 * kBar + 1.0, 0.08);
        add_pad(s, rate, bar * kBar, note(chord[0]), 2 * kBar + 1.0, 0.1);
    }
    // A sparse plucked line over the pads, from the C major pentatonic scale.
    const int melody[] = {3, 7, 10, 12, 10, 7, 5, 3, 0, 3, 5, 7, 10, 7, 5, 0};
    for (int beat = 0; beat < kBars * 4; beat += 2) {
        const int n = melody[(beat / 2) % 16];
        add_bell(s, rate, beat * kBar / 4 + ((beat / 2) % 3 == 2 ? kBar / 8 : 0), note(n + 12), 1.6, 0.12, 3.5, true);
    }
    normalise(s, 0.3f);
    return s;
}

}  // namespace soundgen
