/*
 * Turns messages into coloured, wrapped lines and adds them to a text that grows to fit. Update
 * derives the character limit from the text's width; Append passes that limit to SplitMessage,
 * runs each line through Format, records the result in nowMessage and messages, then sets the
 * height and extends the text. The limit is read at append time, so lines already in the log keep
 * their breaks when the width changes.
 */
#include "ui/ScrollableText.h"

#include <algorithm>
#include <climits>

#include "engine/core/Utf.h"
#include "engine/ui/RectTransform.h"

using namespace engine;

ENGINE_REGISTER(ScrollableText) {
    t.Field("messages", &ScrollableText::messages);
    t.Field("nowMessage", &ScrollableText::nowMessage);
    t.Field("pageCount", &ScrollableText::pageCount);
    t.Field("textCompoment", &ScrollableText::textCompoment);
    t.Field("widthCharLimit", &ScrollableText::widthCharLimit);
    t.Field("fontSizeScale", &ScrollableText::fontSizeScale);
    t.Field("rectSize", &ScrollableText::rectSize);
    t.Field("scrollbar", &ScrollableText::scrollbar);
    t.Field("colorFormat", &ScrollableText::colorFormat);
    t.Method("ClearMessage", &ScrollableText::ClearMessage);
}

namespace {

// The set is Unicode's white space. It includes the carriage return, so a line that ended in \r\n
// loses its \r when trimmed, but not the zero-width space U+200B.
bool IsWhiteSpace(char32_t c) {
    return (c >= 0x09 && c <= 0x0D) || c == 0x20 || c == 0x85 || c == 0xA0 || c == 0x1680 ||
           (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F || c == 0x3000;
}

// The piece without trailing white space, and the byte offset where each code point starts.
std::string_view TrimEnd(std::string_view piece, std::vector<size_t>& starts) {
    starts.clear();
    // end is the byte offset just past the last character that is not white space. For "ab  " it
    // stops at 2, and the offsets 0, 1, 2, 3 are cut back to 0, 1. A blank piece leaves both
    // results empty.
    size_t end = 0, pos = 0;
    while (pos < piece.size()) {
        const size_t at = pos;
        const char32_t c = utf::DecodeUtf8(piece, pos);
        starts.push_back(at);
        if (!IsWhiteSpace(c)) end = pos;
    }
    while (!starts.empty() && starts.back() >= end) starts.pop_back();
    return piece.substr(0, end);
}

// colorFormat's two places; "{{" and "}}" stand for braces.
std::string Format(const std::string& format, const std::string& colour, const std::string& line) {
    // Inserted text is not scanned again, so braces inside a message come out as they are. Doubled
    // braces are tested first: {{0}} gives {0}, not the colour. Anything else, such as {2}, is
    // copied unchanged.
    std::string out;
    for (size_t i = 0; i < format.size(); ++i) {
        const char c = format[i];
        if ((c == '{' || c == '}') && i + 1 < format.size() && format[i + 1] == c) {
            out += c;
            ++i;
        } else if (c == '{' && i + 2 < format.size() && format[i + 2] == '}' &&
                   (format[i + 1] == '0' || format[i + 1] == '1')) {
            out += format[i + 1] == '0' ? colour : line;
            i += 2;
        } else {
            out += c;
        }
    }
    return out;
}

}  // namespace

std::vector<std::string> ScrollableText::SplitMessage(const std::string& message, int limit) {
    std::vector<std::string> lines;
    if (message.empty()) return lines;
    std::vector<size_t> starts;
    size_t from = 0;
    // from may equal the size: a message ending in a line feed then yields an empty last piece,
    // which adds no line. After that from passes the size and the loop ends before substr could be
    // given a bad position.
    while (from <= message.size()) {
        size_t feed = message.find('\n', from);
        if (feed == std::string::npos) feed = message.size();
        const std::string_view piece = TrimEnd(std::string_view(message).substr(from, feed - from), starts);
        // Code points [k, k + limit) per line; a limit below 1 cuts nothing.
        const size_t count = starts.size();
        const size_t step = limit >= 1 ? static_cast<size_t>(limit) : std::max<size_t>(count, 1);
        // With limit 4, abcdefghij becomes abcd, then efgh and ij behind the indent. Cuts fall on
        // offsets from starts, so a multi-byte character is never split.
        for (size_t k = 0; k < count; k += step) {
            const size_t begin = starts[k];
            const size_t end = k + step < count ? starts[k + step] : piece.size();
            std::string line = k == 0 ? std::string() : std::string("    ");
            line.append(piece.substr(begin, end - begin));
            lines.push_back(std::move(line));
        }
        from = feed + 1;
    }
    return lines;
}

void ScrollableText::Append(const std::string& messageStr, Color targetColor) {
    const std::string colour = GetColorHexString(Color32(targetColor));
    nowMessage = SplitMessage(messageStr, widthCharLimit);
    // Formatting follows the split, so the colour tags do not count toward the limit and no cut
    // can land inside them.
    for (std::string& line : nowMessage) line = Format(colorFormat, colour, line);
    messages.insert(messages.end(), nowMessage.begin(), nowMessage.end());
    if (!textCompoment) return;
    // Clamped before the cast, because a larger size_t could turn into a negative int.
    const int lines = static_cast<int>(std::min<size_t>(messages.size(), INT_MAX));
    textCompoment->rectTransform().SetSizeWithCurrentAnchors(RectAxis::Vertical,
                                                             GetTargetHeight(std::max(pageCount, lines)));
    textCompoment->text += GetAddShowMessage();
}

std::string ScrollableText::GetAddShowMessage() const {
    // The leading line feed separates this append from the text already shown.
    std::string out = "\n";
    for (size_t i = 0; i < nowMessage.size(); ++i) {
        if (i > 0) out += '\n';
        out += nowMessage[i];
    }
    return out;
}

void ScrollableText::ClearMessage() {
    if (scrollbar) scrollbar->SetValue(1);
    messages.clear();
    nowMessage.clear();
    // The lists are emptied before this test, so the log is cleared even when there is no text to
    // update.
    if (!textCompoment) return;
    textCompoment->text = "";
    textCompoment->rectTransform().SetSizeWithCurrentAnchors(RectAxis::Vertical, GetTargetHeight(pageCount));
}

float ScrollableText::GetTargetHeight(int count) const {
    const float fontSize = textCompoment ? static_cast<float>(textCompoment->fontSize) : 0.0f;
    // A line height factor of 1.2, font size 20 and 10 lines give 240. Without a text the font
    // size counts as 0, and so does the height.
    return fontSizeScale.y * fontSize * static_cast<float>(count);
}

std::string ScrollableText::TenToHex(std::uint8_t value) {
    static constexpr char digits[] = "0123456789ABCDEF";
    // The high four bits come first: 200 is 12 and 8, so "C8".
    return {digits[value >> 4], digits[value & 0x0F]};
}

std::string ScrollableText::GetColorHexString(Color32 color) {
    return "#" + TenToHex(color.r) + TenToHex(color.g) + TenToHex(color.b) + TenToHex(color.a);
}

void ScrollableText::Update() {
    if (!textCompoment) return;
    rectSize = textCompoment->rectTransform().rect().size();
    // Truncated toward zero. A zero character width gives an infinite or undefined quotient,
    // which, like one past int's range, fails the range test and gives 0 (no wrapping) rather
    // than an undefined conversion.
    const float perChar = fontSizeScale.x * static_cast<float>(textCompoment->fontSize);
    // A width of 300 with a factor of 0.5 and font size 20 gives 300 / 10 = 30 characters.
    const float fit = rectSize.x / perChar;
    // INT_MAX rounds up to 2^31 as a float, which no int can hold, so the upper comparison has to
    // be strict.
    const bool inRange = fit > static_cast<float>(INT_MIN) && fit < static_cast<float>(INT_MAX);
    widthCharLimit = inRange ? static_cast<int>(fit) : 0;
}
