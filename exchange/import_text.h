#pragma once

#include <QString>

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace vantorelle {

// The text of an import file as the tables hold text (cp1252 bytes), to be cut
// into lines by ImportLines. A leading UTF-8 byte-order mark is dropped; a file
// that is valid UTF-8 is decoded, each of its characters outside cp1252
// becoming "?" (replacedIn() tells where); any other file is taken as cp1252
// already.
class ImportText {
public:
    // `fileBytes`: the whole file as read.
    explicit ImportText(std::string_view fileBytes);
    ImportText(const ImportText &) = delete;
    ImportText &operator=(const ImportText &) = delete;

    // The positions in `line`, a part of text(), of the "?" that stand for
    // characters cp1252 cannot hold, in order.
    std::vector<std::size_t> replacedIn(std::string_view line) const;

    // The whole converted text.
    const std::string &text() const { return text_; }

private:
    // Positions in text_ of the "?" that replaced a character, in order
    // (filled while text_ is made).
    std::vector<std::size_t> replaced_;
    std::string text_;
};

// The first line of `text`, up to its first line break.
std::string_view firstLineOf(std::string_view text);

// Reads the whole file at `path` into `bytes`; 0, or the system's error code
// when it cannot be opened or read (tooLargeFileError for a file larger than
// the program reads).
int readImportFile(const QString &path, std::string &bytes);

} // namespace vantorelle
