#pragma once

#include <string_view>

namespace vantorelle {

// The UTF-8 byte-order mark a text editor may put at the very start of a file.
inline constexpr std::string_view utf8ByteOrderMark = "\xEF\xBB\xBF";

// `text` without a byte-order mark at its very start: the mark belongs to no
// line, and a header line behind it is still a header line.
constexpr std::string_view withoutByteOrderMark(std::string_view text)
{
    return text.starts_with(utf8ByteOrderMark) ? text.substr(utf8ByteOrderMark.size()) : text;
}

// Cuts a table file's text into lines as the handheld's files need: a line ends
// at CR LF or at a lone CR (a lone LF stays inside the line), except that a text
// with no CR at all is split at LF. A line end at the very end adds no empty line.
// A UTF-8 byte-order mark at the very start is skipped.
class LineReader {
public:
    explicit LineReader(std::string_view text)
        : text_(withoutByteOrderMark(text))
        , separator_(text_.find('\r') == std::string_view::npos ? '\n' : '\r')
    {
    }

    bool next(std::string_view &line)
    {
        if (pos_ >= text_.size())
            return false;
        const auto end = text_.find(separator_, pos_);
        if (end == std::string_view::npos) {
            line = text_.substr(pos_);
            pos_ = text_.size();
            unended_ = true;
            return true;
        }
        line = text_.substr(pos_, end - pos_);
        pos_ = end + 1;
        if (separator_ == '\r' && pos_ < text_.size() && text_[pos_] == '\n')
            ++pos_;
        return true;
    }

    // Whether the last line read ran to the end of the text without a line
    // end: a text cut short inside its last line.
    bool lastLineUnended() const { return unended_; }

private:
    std::string_view text_;
    char separator_;
    std::size_t pos_ = 0;
    bool unended_ = false;
};

} // namespace vantorelle
