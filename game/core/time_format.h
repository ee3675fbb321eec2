// TimeFormat: time stamps (milliseconds since 1970-01-01 00:00 UTC) as dates, spans of seconds as
// "{0}:{1}" texts. Reads no clock.
#pragma once
#include <chrono>
#include <cstdint>
#include <ctime>
#include <string>

namespace hx {
class Text;
}

class TimeFormat {
public:
    static std::tm GetTicksByJaveTime(int64_t javaLongTimes);  // in the device's local time
    static std::chrono::seconds GetTimeSpanByJavaTime(uint32_t javaLongTimes);
    static std::chrono::seconds GetTimeSpanByJavaTime(int32_t javaLongTimes);  // negative counts as 0
    // Long form "2021-03-05 09:07", short form "03-05-2021".
    static std::string GetTimeStringByJavaTime(int64_t javaLongTImes, bool longOrShort);
    // totalTime seconds as two-digit parts put into format ("{0}:{1}:{2}"): showNum 1 seconds, 2 minutes and
    // seconds, 3 hours, minutes and seconds; anything else gives "". 86400 gives 24, "00", "00".
    static std::string GetTimeFormatString(int32_t totalTime, const std::string& format, int32_t showNum);
    // Puts GetTimeFormatString(totaTime, format, showNum) into the UI text txt.
    static void ConvertSceontToFormatString(hx::Text* txt, int32_t totaTime, const std::string& format,
                                            int32_t showNum);
};
