#pragma once
// Texts with numbered placeholders, as the diagnostic lines write them: "{0}" is the argument's
// own text (a float in its shortest form, a bool as True/False), "{1:f1}" a number with one
// decimal (any count 0..9 after the f). "{{" and "}}" stand for a brace. A placeholder whose
// index has no argument, or whose format is unknown, stays as it is written.
//
//   engine::text::Format("{0} -> left {1:f1}", {"List", 1.25f})   // "List -> left 1.3"
#include <initializer_list>
#include <string>
#include <string_view>
#include <variant>

namespace engine::text {

class FormatArg {
public:
    FormatArg(int v) : v_(static_cast<long long>(v)) {}
    FormatArg(long long v) : v_(v) {}
    FormatArg(float v) : v_(static_cast<double>(v)), isFloat_(true) {}
    FormatArg(double v) : v_(v) {}
    FormatArg(bool v) : v_(v) {}
    FormatArg(const char* v) : v_(std::string(v ? v : "")) {}
    FormatArg(std::string_view v) : v_(std::string(v)) {}
    FormatArg(const std::string& v) : v_(v) {}

    std::string Plain() const;
    // Fixed decimals; a text or a bool is written as it is.
    std::string Fixed(int decimals) const;

private:
    std::variant<long long, double, bool, std::string> v_;
    bool isFloat_ = false;  // written in a float's shortest form rather than a double's
};

std::string Format(std::string_view pattern, std::initializer_list<FormatArg> args);

}  // namespace engine::text
