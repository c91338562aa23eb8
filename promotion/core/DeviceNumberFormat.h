#pragma once
// The device's number format as far as the promotion library needs it: the decimal separator
// used to read and write numbers meant for people (4.5 or 4,5). It defaults to "."; a run that
// stands in for a device with another format sets it.
#include <string>

class DeviceNumberFormat {
public:
    static char decimalSeparator();
    static void SetDecimalSeparator(char separator);

    // Parses a whole trimmed text in the device format; false when it is not a number.
    static bool ParseDouble(const std::string& text, double& out);
    // value with exactly one decimal, a tie rounded away from zero (4.25 gives "4.3"), written
    // with the device's separator.
    static std::string FixedOne(double value);
};
