/*
 * Writes an image as a GIF, replacing the file at a path only once the new one is complete. The
 * image is first reduced to at most 256 palette colours: exactly when it has that few, otherwise
 * by mapping every colour to the nearest of the 256 most used. write then creates a temporary file
 * beside the target, has giflib write the stream into it, gives it the old file's permission bits,
 * syncs it, renames it over the target and syncs the folder. Any failure removes the temporary
 * file and throws an AppError naming the path.
 */
#include "documents/gif_writer.h"

#include "platform/app_error.h"

#include <QFile>
#include <QRandomGenerator>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdint>
#include <fcntl.h>
#include <gif_lib.h>
#include <sys/stat.h>
#include <unistd.h>
#include <unordered_map>
#include <vector>

namespace vantorelle::GifWriter {

namespace {

// The most a GIF colour map can hold, and so the most indices a one-byte pixel can name.
constexpr int maxColours = 256;

// The image as palette indices, one byte a pixel, row after row.
struct PaletteImage {
    int width = 0;
    int height = 0;
    std::vector<QRgb> colours;
    // width × height indices into colours, filled by one of the two indexing functions below.
    std::vector<GifPixelType> pixels;
};

QRgb rgbOf(QRgb pixel)
{
    // Drops the alpha byte, which Format_RGB32 sets to 0xff, leaving 0xRRGGBB.
    return pixel & 0xffffff;
}

// Gives every colour an index in the order first met; false when the image has
// more than 256 colours. Neighbouring pixels mostly share a colour, and the
// few colours fit a small open-addressed table.
bool indexExactly(const QImage &image, PaletteImage &out)
{
    constexpr std::size_t tableSize = 1024;
    // No masked colour can have this value, since its top byte is always zero, so it marks a free
    // slot.
    constexpr QRgb empty = 0xffffffff;
    // With at most 256 keys in 1024 slots the table is never more than a quarter full, so every
    // probe ends at the colour or at a free slot.
    std::array<QRgb, tableSize> keys;
    std::array<GifPixelType, tableSize> values {};
    keys.fill(empty);

    // Starts as a value no pixel has, so the first pixel is always looked up; after that a run of
    // one colour reuses lastIndex without touching the table.
    QRgb lastColour = empty;
    GifPixelType lastIndex = 0;
    GifPixelType *target = out.pixels.data();
    for (int y = 0; y < image.height(); ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            const QRgb colour = rgbOf(line[x]);
            if (colour != lastColour) {
                // Hashes by multiplying, wrapping in 32 bits, then taking the product modulo the
                // table size; a taken slot moves the search on to the next one, wrapping to 0 past
                // the last.
                std::size_t slot = (colour * 2654435761u) % tableSize;
                while (keys[slot] != colour && keys[slot] != empty)
                    slot = (slot + 1) % tableSize;
                if (keys[slot] == empty) {
                    // The 257th distinct colour stops the pass; indexByNearest then writes every
                    // pixel again, over the indices already written.
                    if (out.colours.size() == maxColours)
                        return false;
                    keys[slot] = colour;
                    values[slot] = static_cast<GifPixelType>(out.colours.size());
                    out.colours.push_back(colour);
                }
                lastColour = colour;
                lastIndex = values[slot];
            }
            *target++ = lastIndex;
        }
    }
    return true;
}

// Squared distance in RGB; black to pure red, for instance, is 255² = 65025.
int distance(QRgb a, QRgb b)
{
    const int red = qRed(a) - qRed(b);
    const int green = qGreen(a) - qGreen(b);
    const int blue = qBlue(a) - qBlue(b);
    return red * red + green * green + blue * blue;
}

// The 256 most used colours; every other colour becomes the nearest of them.
void indexByNearest(const QImage &image, PaletteImage &out)
{
    // Reached only after indexExactly met a 257th colour, so uses holds at least 257 colours and
    // the partial sort below has 256 to pick from.
    std::unordered_map<QRgb, std::size_t> uses;
    for (int y = 0; y < image.height(); ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x)
            ++uses[rgbOf(line[x])];
    }
    std::vector<std::pair<std::size_t, QRgb>> byUse;
    byUse.reserve(uses.size());
    for (const auto &[colour, count] : uses)
        byUse.emplace_back(count, colour);
    // Most used first; equal counts are ordered by colour value, so the palette does not depend on
    // the hash map's iteration order.
    std::partial_sort(
        byUse.begin(), byUse.begin() + maxColours, byUse.end(), [](const auto &a, const auto &b) {
            return a.first != b.first ? a.first > b.first : a.second < b.second;
        });

    out.colours.clear();
    for (int i = 0; i < maxColours; ++i)
        out.colours.push_back(byUse[i].second);
    std::unordered_map<QRgb, GifPixelType> indexOf;
    // Each distinct colour is matched once against the 256 palette colours, not once per pixel; a
    // palette colour is at distance 0 from itself and keeps its own index, and on a tie
    // min_element keeps the earlier, more used colour.
    for (const auto &entry : uses) {
        const QRgb colour = entry.first;
        const auto nearest = std::min_element(out.colours.begin(), out.colours.end(),
            [&](QRgb a, QRgb b) { return distance(a, colour) < distance(b, colour); });
        indexOf[colour] = static_cast<GifPixelType>(nearest - out.colours.begin());
    }
    GifPixelType *target = out.pixels.data();
    for (int y = 0; y < image.height(); ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x)
            *target++ = indexOf[rgbOf(line[x])];
    }
}

PaletteImage toPalette(const QImage &source)
{
    // 32-bit pixels whatever the source format, so every scan line can be read as QRgb values.
    const QImage image = source.convertToFormat(QImage::Format_RGB32);
    PaletteImage out;
    out.width = image.width();
    out.height = image.height();
    // Widened to size_t before multiplying, so a large width times height does not overflow int.
    out.pixels.resize(static_cast<std::size_t>(out.width) * out.height);
    if (!indexExactly(image, out))
        indexByNearest(image, out);
    return out;
}

// Writes the GIF stream to `fd`, which stays open; returns 0 or an errno.
int writeGif(int fd, PaletteImage &image)
{
    // giflib closes the descriptor it is given; ours stays open to be synced.
    const int handle = ::dup(fd);
    if (handle < 0)
        return errno;
    int gifError = 0;
    GifFileType *gif = EGifOpenFileHandle(handle, &gifError);
    // giflib never took the duplicate, so it is closed here; this failure is reported as ENOMEM.
    if (!gif) {
        ::close(handle);
        return ENOMEM;
    }

    // The colour map's size is a power of two, at least 2; unused entries black.
    int bits = 1;
    // Five colours, for instance, give bits = 3 and a map of 8 entries; one colour still gives
    // bits = 1 and 2 entries.
    while ((1 << bits) < static_cast<int>(image.colours.size()))
        ++bits;
    std::vector<GifColorType> colours(1 << bits, GifColorType {0, 0, 0});
    for (std::size_t i = 0; i < image.colours.size(); ++i) {
        const QRgb colour = image.colours[i];
        colours[i] = {static_cast<GifByteType>(qRed(colour)),
            static_cast<GifByteType>(qGreen(colour)), static_cast<GifByteType>(qBlue(colour))};
    }
    ColorMapObject *map = GifMakeMapObject(static_cast<int>(colours.size()), colours.data());

    // Cleared so that a giflib failure which leaves errno untouched is reported as EIO rather than
    // as an earlier error.
    errno = 0;
    // bits also serves as the colour resolution; background index 0, no local colour map, not
    // interlaced.
    bool written = map && EGifPutScreenDesc(gif, image.width, image.height, bits, 0, map) == GIF_OK
        && EGifPutImageDesc(gif, 0, 0, image.width, image.height, false, nullptr) == GIF_OK;
    for (int y = 0; written && y < image.height; ++y) {
        GifPixelType *line = image.pixels.data() + static_cast<std::size_t>(y) * image.width;
        written = EGifPutLine(gif, line, image.width) == GIF_OK;
    }
    int error = written ? 0 : (errno ? errno : EIO);
    GifFreeMapObject(map);

    errno = 0;
    // Closing writes the GIF trailer and closes the duplicate; its error counts only when writing
    // went well, so the first error is the one returned.
    if (EGifCloseFile(gif, &gifError) != GIF_OK && error == 0)
        error = errno ? errno : EIO;
    return error;
}

// Opens a new temporary file beside `path`; 0666 less the umask.
int createTemporary(const QByteArray &path, QByteArray &temporary)
{
    // With no slash, slash is -1: the folder is empty and the name is the whole path, so the file
    // goes in the working folder.
    const qsizetype slash = path.lastIndexOf('/');
    const QByteArray folder = path.left(slash + 1);
    const QByteArray name = path.mid(slash + 1);
    for (;;) {
        // A hidden name such as ".chart.gif.tmp" with a random hex suffix; O_EXCL makes a name
        // already taken fail with EEXIST, and the loop draws another.
        temporary = folder + '.' + name + ".tmp"
            + QByteArray::number(QRandomGenerator::global()->generate(), 16);
        const int fd = ::open(temporary.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0 || errno != EEXIST)
            return fd;
    }
}

void syncFolder(const QByteArray &path)
{
    const qsizetype slash = path.lastIndexOf('/');
    // The folder holding the renamed entry; syncing it writes out the rename itself.
    const QByteArray folder = slash < 0 ? QByteArray(".") : path.left(slash + 1);
    const int fd = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

} // namespace

void write(const QImage &image, const QString &path)
{
    PaletteImage palette = toPalette(image);
    const QByteArray target = QFile::encodeName(path);
    struct stat old { };
    // The old file's mode is kept so that the replacement can be given the same permission bits.
    const bool hadOld = ::stat(target.constData(), &old) == 0;
    // A folder, a pipe or a device in the file's place is not replaced.
    if (hadOld && !S_ISREG(old.st_mode))
        throw AppError(AppError::PathFileAccessError).aboutFile(path);

    QByteArray temporary;
    const int fd = createTemporary(target, temporary);
    if (fd < 0)
        throw AppError::fromErrno(errno).aboutFile(path);
    int error = writeGif(fd, palette);
    // fchmod works on the open descriptor; without it the temporary keeps 0666 less the umask.
    if (error == 0 && hadOld && ::fchmod(fd, old.st_mode & 07777) != 0)
        error = errno;
    // Synced before the rename, so the data is written out before the new file takes the target's
    // name.
    if (error == 0 && ::fsync(fd) != 0)
        error = errno;
    if (::close(fd) != 0 && error == 0)
        error = errno;
    if (error == 0 && ::rename(temporary.constData(), target.constData()) != 0)
        error = errno;
    // The target is left untouched on every error path; only the temporary is unlinked.
    if (error != 0) {
        ::unlink(temporary.constData());
        throw AppError::fromErrno(error).aboutFile(path);
    }
    // Runs only after a successful rename and throws nothing.
    syncFolder(target);
}

} // namespace vantorelle::GifWriter
