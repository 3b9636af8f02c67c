/*
 * Measures text and breaks it into lines in one font. The constructor caches the advance of each
 * printable Latin-1 character. fitsOnOneLine sums those cached advances to tell, without shaping,
 * whether plain text fits a width. wrap tries that first on the whole text, then splits the text
 * at its line breaks and tries each segment. A segment that does not fit goes either to
 * wrapSegment, where QTextLayout breaks it at word boundaries or anywhere, or to wrapAtBlanks,
 * which packs blank-separated words itself and hands only a word too wide for the line to
 * wrapSegment.
 */
#include "documents/text_measurer.h"

#include <QTextLayout>
#include <QTextOption>

#include <algorithm>

namespace vantorelle {

namespace {

bool isLineBreak(QChar c)
{
    return c == u'\n' || c == u'\r';
}

QString withoutTrailingSpaces(QString line)
{
    qsizetype end = line.size();
    while (end > 0 && line.at(end - 1).isSpace())
        --end;
    line.truncate(end);
    return line;
}

} // namespace

TextMeasurer::TextMeasurer(const QFont &font)
    : font_(font)
    , metrics_(font)
    , lineHeight_(metrics_.lineSpacing())
    , ascent_(metrics_.ascent())
{
    for (int c = 0x20; c < 0x100; ++c) {
        // C1 controls (0x7F to 0x9F) and everything below 0x20 keep an advance of 0, which
        // fitsOnOneLine takes as "measure this the slow way".
        if (c >= 0x7F && c < 0xA0)
            continue;
        advances_[c] = metrics_.horizontalAdvance(QChar(c));
    }
}

qreal TextMeasurer::width(const QString &line) const
{
    return metrics_.horizontalAdvance(line);
}

bool TextMeasurer::fitsOnOneLine(const QString &text, qreal width) const
{
    qreal sum = 0;
    for (QChar c : text) {
        const char16_t code = c.unicode();
        // A character that is not cached gives false, even if the text would fit; this includes CR
        // and LF, so text with a line break never takes the fast path.
        if (code > 0xFF || advances_[code] == 0)
            return false;
        sum += advances_[code];
        // Stops as soon as the sum passes the width, so a long text is not summed to its end.
        if (sum > width)
            return false;
    }
    return true;
}

void TextMeasurer::wrap(
    const QString &text, qreal width, std::vector<QString> &lines, BreaksAt breaks) const
{
    // Empty text fits any width and so gives the one empty line.
    if (fitsOnOneLine(text, width)) {
        lines.push_back(text);
        return;
    }
    qsizetype start = 0;
    // i runs up to text.size() so the last segment is flushed too: "a\n" gives "a" and then an
    // empty line.
    for (qsizetype i = 0; i <= text.size(); ++i) {
        if (i < text.size() && !isLineBreak(text.at(i)))
            continue;
        const QString segment = text.mid(start, i - start);
        if (fitsOnOneLine(segment, width))
            lines.push_back(segment);
        else if (breaks == BreaksAt::Blanks)
            wrapAtBlanks(segment, width, lines);
        else
            wrapSegment(segment, width, lines);
        if (i + 1 < text.size() && text.at(i) == u'\r' && text.at(i + 1) == u'\n')
            ++i;
        start = i + 1;
    }
}

void TextMeasurer::wrapSegment(
    const QString &segment, qreal width, std::vector<QString> &lines) const
{
    QTextLayout layout(segment, font_);
    QTextOption option;
    // Lets QTextLayout break inside a word when no word boundary leaves it narrow enough.
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width);
        lines.push_back(withoutTrailingSpaces(segment.mid(line.textStart(), line.textLength())));
    }
    layout.endLayout();
}

void TextMeasurer::wrapAtBlanks(
    const QString &segment, qreal width, std::vector<QString> &lines) const
{
    // Remembers the count so that a segment of blanks only still adds one line.
    const std::size_t before = lines.size();
    QString line;
    // SkipEmptyParts makes a run of blanks count as one.
    for (const QString &word : segment.split(u' ', Qt::SkipEmptyParts)) {
        const QString longer = line.isEmpty() ? word : line + u' ' + word;
        if (this->width(longer) <= width) {
            line = longer;
            continue;
        }
        if (!line.isEmpty())
            lines.push_back(line);
        line = word;
        if (this->width(word) > width) {
            wrapSegment(word, width, lines);
            // The pieces of the wide word are already pushed, so the next word starts a fresh
            // line.
            line.clear();
        }
    }
    if (!line.isEmpty() || lines.size() == before)
        lines.push_back(line);
}

qreal TextMeasurer::widestWord(const QString &text) const
{
    QString words = text;
    // Line breaks count as blanks, so a header with a line break gives its words separately.
    words.replace(u'\r', u' ').replace(u'\n', u' ');
    qreal widest = 0;
    for (const QString &word : words.split(u' ', Qt::SkipEmptyParts))
        widest = std::max(widest, width(word));
    return widest;
}

} // namespace vantorelle
