#include "ellipsestamps.h"

#include <QPainter>

#include <algorithm>
#include <array>
#include <bit>
#include <climits>
#include <cstdint>
#include <cmath>
#include <cstring>

#if defined(__x86_64__) || defined(_M_X64)
#include <xmmintrin.h>
#endif

namespace korvelian {

namespace {

constexpr int kShifts = 16;
// The columns of a row multiplied at once; a row's last piece reaches up to this far past
// the rings' columns, where everything is let through.
constexpr int kPiece = 8;

double deviceScale(const QPainter& painter)
{
    return painter.deviceTransform().m11();
}

double deviceLineWidth(const QPainter& painter)
{
    return painter.pen().widthF() * deviceScale(painter);
}

// Room around the outline's box for its line and for the shift.
int margin(double lineWidth)
{
    return static_cast<int>(std::ceil(lineWidth / 2)) + 1;
}

// std::lround inline, halves away from zero: twice for each of tens of thousands of rings and
// once for each pixel shown, where the library's call was a good part of placing a ring.
long rounded(double value, EllipseStamps::Shortcuts shortcuts)
{
    if (shortcuts == EllipseStamps::Shortcuts::Leave)
        return std::lround(value);
    auto whole = static_cast<long>(value);
    // Exact: a double's part beyond its whole number is a double too.
    const double beyond = value - static_cast<double>(whole);
    if (beyond >= 0.5)
        ++whole;
    else if (beyond <= -0.5)
        --whole;
    return whole;
}

// A coordinate in sixteenths of a pixel as its whole pixel and the sixteenths beyond it.
std::pair<int, int> split(double device, EllipseStamps::Shortcuts shortcuts)
{
    static_assert(kShifts == 16, "a whole pixel is the sixteenths shifted by four");
    const long sixteenths = rounded(device * kShifts, shortcuts);
    const long whole = sixteenths >> 4;
    return {static_cast<int>(whole), static_cast<int>(sixteenths - whole * kShifts)};
}

// Hundreds of rings overlap along a dense figure's edge, and what their pixels let through,
// multiplied ring after ring, sinks below the smallest normal float, where each multiplication
// takes the processor many times as long (a third of the stamping at 32767 : 1). Flushed to
// zero instead, such a pixel shows the same: one minus a number that small is one.
#if defined(__x86_64__) || defined(_M_X64)
class FlushTiny
{
public:
    FlushTiny() : m_before(_mm_getcsr()) { _mm_setcsr(m_before | kModes); }
    ~FlushTiny() { _mm_setcsr(m_before); }
    FlushTiny(const FlushTiny&) = delete;
    FlushTiny& operator=(const FlushTiny&) = delete;

private:
    // Flush to zero, and denormals are zero: for this thread, until the end of the scope.
    static constexpr unsigned kModes = 0x8040;
    unsigned m_before;
};
#else
struct FlushTiny
{
    FlushTiny() {}
};
#endif

// The shade of the pen's alpha a pixel shows that lets through so much of what lies beneath.
int shade(double alpha, float through, EllipseStamps::Shortcuts shortcuts)
{
    return static_cast<int>(rounded(255 * alpha * (1.0 - through), shortcuts));
}

// The most a pixel may let through and still show the shade of one that lets nothing
// through. What a pixel lets through only ever falls ring after ring, and its shade only ever
// rises as it falls (each step of shade() keeps the order of its argument), so once it is at
// most this, no further ring changes the shade it shows: the largest float with the shade of
// nothing, found by halving the floats' bit patterns, which are in the floats' order.
float saturation(double alpha, EllipseStamps::Shortcuts shortcuts)
{
    const auto shadeOf = [alpha, shortcuts](float through) {
        return shade(alpha, through, shortcuts);
    };
    const int full = shadeOf(0.0F);
    std::uint32_t low = 0;
    std::uint32_t high = std::bit_cast<std::uint32_t>(1.0F);
    if (shadeOf(1.0F) == full)
        return 1.0F;
    // shade(low) == full, shade(high) != full.
    while (high - low > 1) {
        const std::uint32_t middle = low + (high - low) / 2;
        if (shadeOf(std::bit_cast<float>(middle)) == full)
            low = middle;
        else
            high = middle;
    }
    return std::bit_cast<float>(low);
}

using Piece = EllipseStamps::Piece;

// Pieces of rows multiplied by what the stamps let through, stamp after stamp in the order
// the rings were placed: each pixel gets the same products, rounded alike, as when ring after
// ring multiplied its row in memory, but its value stays in a register from one ring to the
// next instead of waiting for the last one's store, and Count pieces side by side keep the
// processor's multipliers busy. Where a piece reaches past the rings' columns, each stamp lets
// everything through, and multiplying by one changes nothing (no number here is below the
// smallest normal float, see FlushTiny).
template <int Count> void multiply(const Piece* pieces, const std::vector<const float*>& stamps)
{
    // Four columns a lane, unrolled so that the values stay in registers.
    using Lanes = float __attribute__((vector_size(16)));
    std::array<Lanes, 2 * Count> value;
#pragma GCC unroll 8
    for (int i = 0; i < 2 * Count; ++i)
        std::memcpy(&value[i], pieces[i / 2].into + 4 * (i % 2), sizeof(Lanes));
    for (const float* stamp : stamps) {
#pragma GCC unroll 8
        for (int i = 0; i < 2 * Count; ++i) {
            Lanes factor;
            std::memcpy(&factor, stamp + pieces[i / 2].offset + 4 * (i % 2), sizeof(Lanes));
            value[i] *= factor;
        }
    }
#pragma GCC unroll 8
    for (int i = 0; i < 2 * Count; ++i)
        std::memcpy(pieces[i / 2].into + 4 * (i % 2), &value[i], sizeof(Lanes));
}

void multiply(const std::vector<Piece>& pieces, const std::vector<const float*>& stamps)
{
    std::size_t i = 0;
    for (; i + 4 <= pieces.size(); i += 4)
        multiply<4>(pieces.data() + i, stamps);
    switch (pieces.size() - i) {
    case 3:
        multiply<3>(pieces.data() + i, stamps);
        break;
    case 2:
        multiply<2>(pieces.data() + i, stamps);
        break;
    case 1:
        multiply<1>(pieces.data() + i, stamps);
        break;
    default:
        break;
    }
}

} // namespace

bool EllipseStamps::suits(const QPainter& painter)
{
    const QTransform toDevice = painter.deviceTransform();
    const QPen& pen = painter.pen();
    return pen.style() == Qt::SolidLine && pen.brush().style() == Qt::SolidPattern &&
           !pen.isCosmetic() && pen.widthF() > 0 && painter.brush().style() == Qt::NoBrush &&
           painter.testRenderHint(QPainter::Antialiasing) &&
           toDevice.type() <= QTransform::TxScale && toDevice.m11() > 0 &&
           toDevice.m11() == toDevice.m22();
}

void EllipseStamps::takeShape(const QPainter& painter, const QSizeF& size)
{
    const double scale = deviceScale(painter);
    const auto shape =
        std::tuple(size.width() * scale, size.height() * scale, deviceLineWidth(painter),
                   int(painter.pen().capStyle()), int(painter.pen().joinStyle()));
    if (shape != m_shape) {
        m_stamps.clear();
        m_shape = shape;
    }
}

const EllipseStamps::Stamp& EllipseStamps::stamp(const QPainter& painter, int shiftX, int shiftY)
{
    const auto found = m_stamps.find({shiftX, shiftY});
    if (found != m_stamps.end())
        return found->second;
    const auto& [width, height, line, cap, join] = m_shape;
    const int m = margin(line);
    Stamp made;
    made.width = static_cast<int>(std::ceil(width)) + 2 * m + 1;
    made.height = static_cast<int>(std::ceil(height)) + 2 * m + 1;
    QImage image(made.width, made.height, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter onImage(&image);
    onImage.setRenderHint(QPainter::Antialiasing, true);
    QPen pen = painter.pen();
    pen.setColor(Qt::white);
    pen.setWidthF(line);
    onImage.setPen(pen);
    onImage.drawEllipse(
        QRectF(m + double(shiftX) / kShifts, m + double(shiftY) / kShifts, width, height));
    onImage.end();
    made.stride = made.width + kPiece;
    made.through.assign(static_cast<std::size_t>(made.stride) * made.height, 1.0F);
    made.begins.assign(static_cast<std::size_t>(made.height), made.width);
    made.ends.assign(static_cast<std::size_t>(made.height), 0);
    for (int y = 0; y < made.height; ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < made.width; ++x) {
            made.through[static_cast<std::size_t>(y * made.stride + x)] =
                1.0F - static_cast<float>(qAlpha(row[x])) / 255.0F;
            if (qAlpha(row[x]) != 0) {
                made.begins[static_cast<std::size_t>(y)] =
                    std::min(made.begins[static_cast<std::size_t>(y)], x);
                made.ends[static_cast<std::size_t>(y)] = x + 1;
            }
        }
    }
    return m_stamps.emplace(std::pair(shiftX, shiftY), std::move(made)).first->second;
}

void EllipseStamps::paint(QPainter& painter, const QSizeF& size,
                          const std::vector<QPointF>& corners)
{
    const QTransform toDevice = painter.deviceTransform();
    const int m = margin(deviceLineWidth(painter));
    takeShape(painter, size);
    std::array<const Stamp*, kShifts * kShifts> byShift{};
    std::vector<Placed>& placed = m_placed;
    placed.clear();
    int left = INT_MAX;
    int top = INT_MAX;
    int right = INT_MIN;
    int bottom = INT_MIN;
    for (const QPointF& corner : corners) {
        const QPointF at = toDevice.map(corner);
        const auto [x, shiftX] = split(at.x(), m_shortcuts);
        const auto [y, shiftY] = split(at.y(), m_shortcuts);
        const Stamp*& s = byShift[static_cast<std::size_t>(shiftY * kShifts + shiftX)];
        if (!s)
            s = &stamp(painter, shiftX, shiftY);
        placed.push_back({x - m, y - m, s});
        left = std::min(left, x - m);
        top = std::min(top, y - m);
        right = std::max(right, x - m + s->width);
        bottom = std::max(bottom, y - m + s->height);
    }
    if (placed.empty())
        return;
    const int width = right - left;
    const int height = bottom - top;
    m_stride = width + kPiece;
    const auto cells = static_cast<std::size_t>(m_stride) * static_cast<std::size_t>(height);
    if (m_through.size() != cells)
        m_through.assign(cells, 1.0F);
    m_reached.assign(static_cast<std::size_t>(height), {width, 0});
    m_saturated.assign(static_cast<std::size_t>(height), {0, 0});
    if (m_shortcuts == Shortcuts::Take) {
        const float saturated = saturation(painter.pen().color().alphaF(), m_shortcuts);
        const FlushTiny flush;
        stampInRuns(left, top, saturated);
    } else {
        const FlushTiny flush;
        stampOneByOne(left, top);
    }
    showBatch(painter, QRect(left, top, width, height));
}

void EllipseStamps::stampInRuns(int left, int top, float saturated)
{
    const std::vector<Placed>& placed = m_placed;
    for (std::size_t run = 0; run < placed.size();) {
        // Rings placed on the same pixel one after another (tens at a time along a dense
        // figure's edge, each a little further along within the pixel) go together.
        const Placed& at = placed[run];
        std::vector<const float*>& together = m_together;
        together.clear();
        std::vector<const Stamp*>& shapes = m_shapes;
        shapes.clear();
        std::size_t next = run;
        for (; next < placed.size() && placed[next].x == at.x && placed[next].y == at.y; ++next) {
            const Stamp* s = placed[next].stamp;
            together.push_back(s->through.data());
            if (shapes.empty() || shapes.back() != s)
                shapes.push_back(s);
        }
        run = next;
        const int shift = at.x - left;
        const Stamp& some = *at.stamp;
        std::vector<Piece>& pieces = m_pieces;
        pieces.clear();
        // The columns each row of the run reaches.
        std::vector<int>& begins = m_begins;
        std::vector<int>& ends = m_ends;
        begins = some.begins;
        ends = some.ends;
        for (const Stamp* s : shapes) {
            for (std::size_t y = 0; y < begins.size(); ++y) {
                begins[y] = std::min(begins[y], s->begins[y]);
                ends[y] = std::max(ends[y], s->ends[y]);
            }
        }
        for (int y = 0; y < some.height; ++y) {
            const int begin = shift + begins[static_cast<std::size_t>(y)];
            const int end = shift + ends[static_cast<std::size_t>(y)];
            if (begin >= end)
                continue;
            const int row = at.y - top + y;
            auto& [reachedBegin, reachedEnd] = m_reached[static_cast<std::size_t>(row)];
            reachedBegin = std::min(reachedBegin, begin);
            reachedEnd = std::max(reachedEnd, end);
            // Columns that let too little through for any ring to change their shade are
            // passed over where they begin or end the rings' columns.
            const auto [fullBegin, fullEnd] = m_saturated[static_cast<std::size_t>(row)];
            int from = begin;
            int to = end;
            if (fullBegin <= from && from < fullEnd)
                from = fullEnd;
            if (fullBegin < to && to <= fullEnd)
                to = fullBegin;
            float* line = m_through.data() + static_cast<std::ptrdiff_t>(row) * m_stride;
            for (int column = from; column < to; column += kPiece)
                pieces.push_back(
                    {line + column, static_cast<std::ptrdiff_t>(y) * some.stride + column - shift});
        }
        multiply(pieces, together);
        // The rings move along: the columns saturated next to the last one they reached.
        for (int y = 0; y < some.height; ++y) {
            const int begin = shift + begins[static_cast<std::size_t>(y)];
            const int end = shift + ends[static_cast<std::size_t>(y)];
            if (begin >= end)
                continue;
            const int row = at.y - top + y;
            const float* line = m_through.data() + static_cast<std::ptrdiff_t>(row) * m_stride;
            auto& [fullBegin, fullEnd] = m_saturated[static_cast<std::size_t>(row)];
            const auto known = [&](int column) { return fullBegin <= column && column < fullEnd; };
            int last = end - 1;
            while (last >= begin && !known(last) && line[last] > saturated)
                --last;
            if (last < begin || known(last))
                continue;
            // A run up to the kept columns joins them; one apart from them is nearer to where
            // the rings go next and takes their place.
            const bool after = fullBegin < fullEnd && fullEnd <= last;
            const int lowest = after ? std::max(begin, fullEnd) : begin;
            int first = last;
            while (first > lowest && line[first - 1] <= saturated)
                --first;
            if (after && first == fullEnd)
                fullEnd = last + 1;
            else if (fullBegin < fullEnd && last + 1 == fullBegin)
                fullBegin = first;
            else {
                fullBegin = first;
                fullEnd = last + 1;
            }
        }
    }
}

void EllipseStamps::stampOneByOne(int left, int top)
{
    for (const Placed& p : m_placed) {
        const Stamp& s = *p.stamp;
        for (int y = 0; y < s.height; ++y) {
            const int begin = s.begins[static_cast<std::size_t>(y)];
            const int end = s.ends[static_cast<std::size_t>(y)];
            if (begin >= end)
                continue;
            const int row = p.y - top + y;
            float* __restrict into =
                m_through.data() + static_cast<std::ptrdiff_t>(row) * m_stride + (p.x - left);
            const float* __restrict from =
                s.through.data() + static_cast<std::ptrdiff_t>(y) * s.stride;
            for (int column = begin; column < end; ++column)
                into[column] *= from[column];
            auto& [reachedBegin, reachedEnd] = m_reached[static_cast<std::size_t>(row)];
            reachedBegin = std::min(reachedBegin, p.x - left + begin);
            reachedEnd = std::max(reachedEnd, p.x - left + end);
        }
    }
}

void EllipseStamps::showBatch(QPainter& painter, const QRect& box)
{
    const int width = box.width();
    const int height = box.height();
    if (m_batch.width() != width || m_batch.height() != height)
        m_batch = QImage(width, height, QImage::Format_ARGB32_Premultiplied);
    const QColor colour = painter.pen().color();
    const QRgb rgb = colour.rgb();
    const double alpha = colour.alphaF();
    const QTransform toDevice = painter.deviceTransform();
    painter.save();
    // Device pixels one to one: the batch lies on whole pixels as its stamps were drawn.
    painter.setWorldTransform(QTransform::fromScale(1 / toDevice.m11(), 1 / toDevice.m22()), true);
    // Each band of rows the stamps reached, over as many columns as they reached in it: the
    // rest lets everything through and would be blended for nothing (the reading aid marks a
    // figure like 32767 : 1 along two edges far apart).
    const auto reached = [this](int row) { return m_reached[static_cast<std::size_t>(row)]; };
    for (int y = 0; y < height;) {
        if (reached(y).first >= reached(y).second) {
            ++y;
            continue;
        }
        const int first = y;
        int begin = width;
        int end = 0;
        for (; y < height && reached(y).first < reached(y).second; ++y) {
            begin = std::min(begin, reached(y).first);
            end = std::max(end, reached(y).second);
        }
        for (int row = first; row < y; ++row) {
            auto* into = reinterpret_cast<QRgb*>(m_batch.scanLine(row));
            float* through = m_through.data() + static_cast<std::ptrdiff_t>(row) * m_stride;
            for (int x = begin; x < end; ++x) {
                const int a = shade(alpha, through[x], m_shortcuts);
                into[x] = a == 0 ? 0 : qPremultiply(qRgba(qRed(rgb), qGreen(rgb), qBlue(rgb), a));
                through[x] = 1.0F;
            }
        }
        painter.drawImage(
            QPointF(box.left() + begin - toDevice.dx(), box.top() + first - toDevice.dy()), m_batch,
            QRectF(begin, first, end - begin, y - first));
    }
    painter.restore();
}

} // namespace korvelian
