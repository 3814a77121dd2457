/*
 * Turns a PNG or JPEG picture or a Y4M video into packed YUYV pictures, the layout a camera
 * delivers. Open chooses the reader by file extension. A picture is decoded to BGR, scaled down if
 * its longer side is too large, and converted once, after which Next copies the same bytes each
 * time. A video stays open as a stream: OpenVideo checks its header and first frame, and Next
 * reads one frame per call and goes back to the first at the end. Failures leave Open as a null
 * pointer with a reason, and Next as false.
 */
#include "platform/camera/camera_file.hpp"

#include <jpeglib.h>
#include <png.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <csetjmp>
#include <cstdio>
#include <sstream>

#include "platform/camera/yuyv.hpp"

namespace purrlens {
namespace {

std::string Lower(std::string s) {
    // The lambda takes unsigned char because std::tolower is undefined for negative values, which
    // bytes above 127 can be as plain char.
    std::transform(s.begin(), s.end(), s.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

// Rows of blue, green, red bytes, no gaps between rows.
struct Bgr {
    int width = 0, height = 0;
    std::vector<std::uint8_t> bytes;
    bool empty() const { return bytes.empty(); }
    std::uint8_t* row(int y) { return bytes.data() + static_cast<std::size_t>(y) * width * 3; }
    const std::uint8_t* row(int y) const { return bytes.data() + static_cast<std::size_t>(y) * width * 3; }
    void create(int w, int h) {
        width = w;
        height = h;
        bytes.assign(static_cast<std::size_t>(w) * h * 3, 0);
    }
};

void ToYuyv(const Bgr& bgr, std::vector<std::uint8_t>& out) {
    // Two neighbouring pixels share their colour in YUYV, so an odd last column is dropped: 641
    // pixels become 640. Source rows still advance by the full width.
    const int w = bgr.width & ~1, h = bgr.height;
    out.resize(static_cast<std::size_t>(w) * 2 * h);
    for (int y = 0; y < h; ++y) {
        const std::uint8_t* p = bgr.row(y);
        std::uint8_t* dst = out.data() + static_cast<std::size_t>(y) * w * 2;
        // The bytes are stored blue first, so each pixel's indices are passed in reverse to give
        // red, green, blue.
        for (int x = 0; x < w; x += 2, p += 6) ToYuyvPair(p[2], p[1], p[0], p[5], p[4], p[3], dst + x * 2);
    }
}

// Which source pixels each of `to` output pixels covers along one side, and by how much (the
// weights of one output pixel add up to 1).
struct Cover {
    int first = 0;
    std::vector<float> weights;
};
// From 5 pixels to 2 the step is 2.5: output 0 starts at source 0 with weights 0.4, 0.4, 0.2, and
// output 1 starts at source 2 with 0.2, 0.4, 0.4. The shared middle pixel is split between them.
std::vector<Cover> Coverage(int from, int to) {
    const double step = static_cast<double>(from) / to;
    std::vector<Cover> covers(static_cast<std::size_t>(to));
    for (int i = 0; i < to; ++i) {
        // Capped at the source size so that rounding cannot reach past the last pixel.
        const double begin = i * step, end = std::min<double>(from, (i + 1) * step);
        Cover& c = covers[static_cast<std::size_t>(i)];
        c.first = static_cast<int>(begin);
        for (int s = c.first; s < end; ++s)
            c.weights.push_back(
                static_cast<float>((std::min<double>(end, s + 1) - std::max<double>(begin, s)) / step));
    }
    return covers;
}

// Scaled down by averaging the area each output pixel covers, as a camera's own scaler does.
Bgr ScaleDown(const Bgr& in, int width, int height) {
    // The weights along one side are the same for all rows or columns, so they are worked out once
    // for each direction.
    const std::vector<Cover> across = Coverage(in.width, width), down = Coverage(in.height, height);
    std::vector<float> rows(static_cast<std::size_t>(width) * 3);
    Bgr out;
    out.create(width, height);
    for (int y = 0; y < height; ++y) {
        std::fill(rows.begin(), rows.end(), 0.0f);
        const Cover& v = down[static_cast<std::size_t>(y)];
        // Each source row is first averaged across, then added with its own downward weight;
        // rounding waits until the output row is complete, so errors don't build up.
        for (std::size_t j = 0; j < v.weights.size(); ++j) {
            const std::uint8_t* src = in.row(v.first + static_cast<int>(j));
            for (int x = 0; x < width; ++x) {
                const Cover& h = across[static_cast<std::size_t>(x)];
                float sum[3] = {0, 0, 0};
                for (std::size_t i = 0; i < h.weights.size(); ++i)
                    for (int c = 0; c < 3; ++c) sum[c] += h.weights[i] * src[(h.first + i) * 3 + c];
                for (int c = 0; c < 3; ++c)
                    rows[static_cast<std::size_t>(x) * 3 + c] += v.weights[j] * sum[c];
            }
        }
        std::uint8_t* dst = out.row(y);
        for (std::size_t i = 0; i < rows.size(); ++i)
            dst[i] = static_cast<std::uint8_t>(std::clamp(std::lround(rows[i]), 0L, 255L));
    }
    return out;
}

// Pictures are decoded by libpng and libjpeg themselves: OpenCV's reader would bring some hundred
// more libraries (GDAL and its formats), a quarter of the game's resident memory. A picture larger
// than this is refused before its pixels are allocated.
constexpr std::uint64_t kMaxPixels = std::uint64_t{1} << 26;

Bgr ReadPng(const std::filesystem::path& file) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, file.c_str())) return {};
    image.format = PNG_FORMAT_BGR;
    Bgr picture;
    // Multiplied in 64 bits so that a huge size cannot wrap around and pass the test. A refused
    // picture stays empty, which Open reports as unreadable.
    if (std::uint64_t{image.width} * image.height <= kMaxPixels) {
        picture.create(static_cast<int>(image.width), static_cast<int>(image.height));
        // No background colour is given, so libpng blends transparent pixels onto what the buffer
        // already holds, and the zeros from create make them black.
        if (!png_image_finish_read(&image, nullptr, picture.bytes.data(),
                                   static_cast<png_int_32>(picture.width * 3), nullptr))
            picture = {};
    }
    // Needed for the refused size, where png_image_finish_read did not run to release the reader.
    png_image_free(&image);
    return picture;
}

// libjpeg reports a broken file by calling error_exit, which must not return: it jumps back here.
// The error manager comes first, so the pointer libjpeg hands back is the reader's own.
struct JpegReader {
    jpeg_error_mgr errors{};
    std::jmp_buf broken{};
    jpeg_decompress_struct info{};
};

// Errors jump out of this function past its end, so it keeps no local object with a destructor;
// the picture belongs to ReadJpeg.
void DecodeJpeg(JpegReader& reader, std::FILE* in, Bgr& picture) {
    jpeg_stdio_src(&reader.info, in);
    jpeg_read_header(&reader.info, TRUE);
    // Has to stand between reading the header, which sets the default colour space, and starting
    // to decompress, which uses it.
    reader.info.out_color_space = JCS_EXT_BGR;
    if (std::uint64_t{reader.info.image_width} * reader.info.image_height > kMaxPixels) return;
    jpeg_start_decompress(&reader.info);
    picture.create(static_cast<int>(reader.info.output_width), static_cast<int>(reader.info.output_height));
    while (reader.info.output_scanline < reader.info.output_height) {
        // libjpeg writes straight into the picture's row and advances output_scanline itself,
        // which ends the loop.
        JSAMPROW row = picture.row(static_cast<int>(reader.info.output_scanline));
        jpeg_read_scanlines(&reader.info, &row, 1);
    }
    jpeg_finish_decompress(&reader.info);
}

Bgr ReadJpeg(const std::filesystem::path& file) {
    std::FILE* in = std::fopen(file.c_str(), "rb");
    if (!in) return {};
    JpegReader reader;
    // Installed before jpeg_create_decompress, since that call can already report an error.
    reader.info.err = jpeg_std_error(&reader.errors);
    reader.errors.error_exit = [](j_common_ptr info) {
        std::longjmp(reinterpret_cast<JpegReader*>(info->err)->broken, 1);
    };
    reader.errors.output_message = [](j_common_ptr) {};  // the caller says what went wrong, once
    Bgr picture;
    // Gives 0 on the first pass; a jump from error_exit returns here with 1 and takes the other
    // branch.
    if (setjmp(reader.broken) == 0) {
        jpeg_create_decompress(&reader.info);
        DecodeJpeg(reader, in, picture);
    } else {
        // Drops rows decoded before the error, so a broken file counts as unreadable and not as
        // half a picture.
        picture = {};
    }
    // Reached after success, refusal and error alike, so the decoder and the file are released on
    // each of these paths.
    jpeg_destroy_decompress(&reader.info);
    std::fclose(in);
    return picture;
}

}  // namespace

std::unique_ptr<CameraFile> CameraFile::Open(const std::filesystem::path& file, std::string& error) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec)) {
        error = std::filesystem::is_directory(file, ec)
                    ? file.string() + " is a folder, not a picture or video file"
                    : "no such file: " + file.string();
        return nullptr;
    }
    std::unique_ptr<CameraFile> out(new CameraFile());
    const std::string ext = Lower(file.extension().string());
    if (ext == ".y4m") {
        if (!out->OpenVideo(file, error)) return nullptr;
        return out;
    }
    if (ext != ".png" && ext != ".jpg" && ext != ".jpeg") {
        error = file.string() + " is neither a PNG or JPEG picture nor a Y4M video";
        return nullptr;
    }
    Bgr picture = ext == ".png" ? ReadPng(file) : ReadJpeg(file);
    if (picture.empty() || picture.width < 2 || picture.height < 1) {
        error = "cannot read the picture " + file.string();
        return nullptr;
    }
    const int side = std::max(picture.width, picture.height);
    if (side > kMaxSide) {
        const double scale = static_cast<double>(kMaxSide) / side;
        const auto scaled = [scale](int length) {
            // The shorter side of a very long, thin picture could round to 0, so it is kept at 1
            // or more.
            return std::max(1, static_cast<int>(std::lrint(length * scale)));
        };
        picture = ScaleDown(picture, scaled(picture.width), scaled(picture.height));
    }
    // Tested again because scaling may have narrowed a tall picture to less than one pixel pair.
    if (picture.width < 2) {
        error = "the picture " + file.string() + " is too narrow";
        return nullptr;
    }
    ToYuyv(picture, out->_still);
    // The same rounding as in ToYuyv; a different width here would misplace the rows of _still.
    out->_width = picture.width & ~1;
    out->_height = picture.height;
    return out;
}

bool CameraFile::OpenVideo(const std::filesystem::path& file, std::string& error) {
    _video.open(file, std::ios::binary);
    std::string header;
    if (!_video || !std::getline(_video, header) || header.rfind("YUV4MPEG2 ", 0) != 0) {
        error = file.string() + " is not a Y4M video";
        return false;
    }
    // Skips the ten characters of the signature and its space, leaving fields made of one letter
    // and a value, as in "W640 H480 F30:1".
    std::istringstream fields(header.substr(10));
    int rateNum = 0, rateDen = 0;
    std::string colour = "420";
    for (std::string f; fields >> f;) {
        const char* begin = f.data() + 1;
        const char* end = f.data() + f.size();
        switch (f[0]) {
            case 'W':
                std::from_chars(begin, end, _width);
                break;
            case 'H':
                std::from_chars(begin, end, _height);
                break;
            case 'F': {
                // The rate is a fraction: F30000:1001 gives about 29.97. If either number is
                // missing it stays 0, and the rate falls back to 25 below.
                auto [colon, ec] = std::from_chars(begin, end, rateNum);
                if (ec == std::errc() && colon < end && *colon == ':')
                    std::from_chars(colon + 1, end, rateDen);
                break;
            }
            case 'C':
                colour = f.substr(1);
                break;
            default:
                break;
        }
    }
    // One colour sample serves a block of two by two pixels, hence the even sides; the same rule
    // is applied to grey videos.
    if (_width < 2 || _height < 2 || _width > 4096 || _height > 4096 || _width % 2 || _height % 2) {
        error = file.string() + ": a Y4M video needs an even width and height up to 4096";
        return false;
    }
    _mono = colour == "mono";
    if (!_mono && colour.rfind("420", 0) != 0) {
        error = file.string() + ": only 4:2:0 and grey Y4M videos are played (C" + colour + ")";
        return false;
    }
    _fps = rateNum > 0 && rateDen > 0 ? std::clamp(static_cast<double>(rateNum) / rateDen, 1.0, 120.0) : 25.0;
    // The place just after the header, to which Next returns for each new round.
    _firstFrame = _video.tellg();
    std::vector<std::uint8_t> probe;
    // Reads a whole frame ahead, so a header with no picture behind it fails in Open; the seek
    // below gives that frame back to the first Next.
    if (ReadFrame(probe) != Read::Frame) {
        error = file.string() + " holds no whole Y4M frame";
        return false;
    }
    _video.seekg(_firstFrame);
    return true;
}

bool CameraFile::Next(std::vector<std::uint8_t>& yuyv) {
    if (still()) {
        yuyv = _still;
        return true;
    }
    const Read read = ReadFrame(yuyv);
    // A broken frame is a failure straight away; just a clean end leads to another round.
    if (read != Read::End) return read == Read::Frame;
    // At the end the video starts again; a file cut short or gone gives no frame there either.
    _video.clear();
    // Works only after the clear above, because seekg does nothing while the failed read's error
    // flag is set.
    _video.seekg(_firstFrame);
    // End counts as a failure here, so a file that lost its frames cannot cause endless rewinding.
    return ReadFrame(yuyv) == Read::Frame;
}

CameraFile::Read CameraFile::ReadFrame(std::vector<std::uint8_t>& yuyv) {
    std::string marker;
    // End means that nothing at all followed the last frame; other read failures are Broken.
    if (!std::getline(_video, marker)) return _video.eof() && marker.empty() ? Read::End : Read::Broken;
    // Compares the start only, since the marker line may carry parameters, which are ignored.
    if (marker.rfind("FRAME", 0) != 0) return Read::Broken;
    const std::size_t luma = static_cast<std::size_t>(_width) * _height;
    // A 640x480 frame has 307200 brightness bytes, and with two colour planes of a quarter that
    // size, 460800 in all; a grey one has no colour planes.
    const std::size_t size = _mono ? luma : luma + luma / 2;
    _planes.resize(size);
    if (!_video.read(reinterpret_cast<char*>(_planes.data()), static_cast<std::streamsize>(size)))
        return Read::Broken;
    yuyv.resize(luma * 2);
    const std::uint8_t* ys = _planes.data();
    const std::uint8_t* us = ys + luma;
    const std::uint8_t* vs = us + luma / 4;
    for (int y = 0; y < _height; ++y)
        for (int x = 0; x < _width; x += 2) {
            std::uint8_t* dst = yuyv.data() + (static_cast<std::size_t>(y) * _width + x) * 2;
            // Rows and columns are halved: at width 4, pixel x 2, y 3 uses sample 1 * 2 + 1 = 3,
            // as does the row above it.
            const std::size_t c = static_cast<std::size_t>(y / 2) * (_width / 2) + x / 2;
            dst[0] = ys[static_cast<std::size_t>(y) * _width + x];
            // 128 is the neutral colour value, so a grey video stays grey.
            dst[1] = _mono ? 128 : us[c];
            dst[2] = ys[static_cast<std::size_t>(y) * _width + x + 1];
            dst[3] = _mono ? 128 : vs[c];
        }
    return Read::Frame;
}

}  // namespace purrlens
