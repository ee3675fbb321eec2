/*
 * Converts time stamps and second counts into calendar fields, durations and display text. Dates
 * pass through the local-time conversion first and are then laid out by TextUtils::Format;
 * countdown texts are split into hours, minutes and seconds by plain division. Nothing is kept
 * between calls.
 */
#include "core/time_format.h"

#include <algorithm>

#include "core/text_utils.h"
#include "engine/ui/text.h"

namespace {

std::string TwoDigits(int v) { return (v <= 9 ? "0" : "") + std::to_string(v); }
// Gives only the leading zero; the number itself follows as a separate argument.
std::string ZeroBelowTen(int v) { return v < 10 ? "0" : ""; }

}  // namespace

std::tm TimeFormat::GetTicksByJaveTime(int64_t javaLongTimes) {
    // Division drops the fraction toward zero, so -1500 first gives -1 and the next line lowers it
    // to -2; -2000 has no remainder and stays -2.
    int64_t seconds = javaLongTimes / 1000;
    if (javaLongTimes % 1000 < 0) --seconds;  // floor, for instants before 1970
    const std::time_t t = static_cast<std::time_t>(seconds);
    std::tm local{};
    localtime_r(&t, &local);
    return local;
}

// The argument counts seconds, not milliseconds: 3725 becomes 1 h + 2 min + 5 s.
std::chrono::seconds TimeFormat::GetTimeSpanByJavaTime(uint32_t javaLongTimes) {
    const int64_t s = javaLongTimes;
    return std::chrono::hours(s / 3600) + std::chrono::minutes((s % 3600) / 60) + std::chrono::seconds(s % 60);
}

std::chrono::seconds TimeFormat::GetTimeSpanByJavaTime(int32_t javaLongTimes) {
    // Clamped before the cast, since -1 would otherwise turn into 4294967295 seconds.
    return GetTimeSpanByJavaTime(static_cast<uint32_t>(std::max(javaLongTimes, 0)));
}

std::string TimeFormat::GetTimeStringByJavaTime(int64_t javaLongTImes, bool longOrShort) {
    const std::tm t = GetTicksByJaveTime(javaLongTImes);
    // std::tm counts years from 1900 and months from 0, so March 2021 arrives as 121 and 2.
    const int year = t.tm_year + 1900, month = t.tm_mon + 1, day = t.tm_mday;
    if (longOrShort)
        return TextUtils::Format(
            "{0}-{1}{2}-{3}{4} {5}{6}:{7}{8}",
            {std::to_string(year), ZeroBelowTen(month), std::to_string(month), ZeroBelowTen(day), std::to_string(day),
             ZeroBelowTen(t.tm_hour), std::to_string(t.tm_hour), ZeroBelowTen(t.tm_min), std::to_string(t.tm_min)});
    return TextUtils::Format("{0}{1}-{2}{3}-{4}", {ZeroBelowTen(month), std::to_string(month), ZeroBelowTen(day),
                                                   std::to_string(day), std::to_string(year)});
}

std::string TimeFormat::GetTimeFormatString(int32_t totalTime, const std::string& format, int32_t showNum) {
    // A full day is answered before showNum is looked at, so "{0}:{1}" shows "24:00" even for
    // showNum 2, where the division below would give "00:00".
    if (totalTime == 86400) return TextUtils::Format(format, {"24", "00", "00"});
    // 3725 splits into 1, 2 and 5. Hours do not wrap at a day: 90000 gives 25.
    const int hours = totalTime / 3600;
    const int minutes = totalTime / 60 - hours * 60;
    const int seconds = totalTime % 60;
    switch (showNum) {
        case 1: return TextUtils::Format(format, {TwoDigits(seconds)});
        // Placeholders count from the first part shown, so {0} is minutes here, and whole hours
        // are dropped: 3725 shows "02:05".
        case 2: return TextUtils::Format(format, {TwoDigits(minutes), TwoDigits(seconds)});
        case 3: return TextUtils::Format(format, {TwoDigits(hours), TwoDigits(minutes), TwoDigits(seconds)});
        default: return "";
    }
}

void TimeFormat::ConvertSceontToFormatString(hx::Text* txt, int32_t totaTime, const std::string& format,
                                             int32_t showNum) {
    if (txt) txt->SetText(GetTimeFormatString(totaTime, format, showNum));
}
