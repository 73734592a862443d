#pragma once

#include <QImage>
#include <QPointF>
#include <QRect>
#include <QSizeF>

#include <map>
#include <tuple>
#include <vector>

class QPainter;

namespace korvelian {

// Many outlines of one ellipse at once, as the reading aid marks the tens of thousands of
// touch points of a figure like 32767 : 1, again for each step of a drifting phase. QPainter
// works out and strokes each outline afresh (most of a frame went there); here the outline is
// drawn once for each sixteenth of a pixel it may be shifted by, and each copy only multiplies
// what its pixels let through. The pen's colour then goes over each band of rows the batch
// reached in one image. A copy stands at most a thirty-second of a pixel from where QPainter
// puts it, and where many overlap, the edges' shades differ from QPainter's by its rounding of
// each blend: the screen only, never a copy or a file.
//
// Along a dense figure's edge tens of rings in a row lie on the same pixel, each a little
// further along, and hundreds overlap: the rings of such a run multiply each row in one pass,
// and columns that already let so little through that no ring can change their shade are
// passed over. Either way every pixel gets the shade that ring after ring gives it.
class EllipseStamps
{
public:
    // Leave: ring after ring, every column, as the measure the shortcuts are checked against.
    enum class Shortcuts { Take, Leave };

    explicit EllipseStamps(Shortcuts shortcuts = Shortcuts::Take) : m_shortcuts(shortcuts) {}

    // Whether the painter's state lets its outlines be stamped: a solid pen of some width, no
    // brush, antialiasing on, and a transform that only moves and scales alike both ways.
    static bool suits(const QPainter& painter);

    // Outlines of an ellipse of size, one at each top-left corner, with the painter's pen.
    void paint(QPainter& painter, const QSizeF& size, const std::vector<QPointF>& corners);

    // Eight columns of a row, which each ring of a run multiplies by what it lets through (of
    // use to the stamping's own helpers only).
    struct Piece
    {
        float* into;
        // From a stamp's start to the columns' place in it.
        std::ptrdiff_t offset;
    };

private:
    // What one copy lets through of what lies beneath, row by row, for one shift.
    struct Stamp
    {
        int width = 0;
        int height = 0;
        // Each row of through lets everything through beyond width, so that columns are
        // multiplied in whole blocks past a row's end without changing anything.
        int stride = 0;
        std::vector<float> through;
        // Per row, the columns from the first to the last where the copy lets less than all
        // through (begin not below end where it lets everything through): the ring's corners
        // let everything through, and multiplying by one changes nothing, nor does it inside
        // the ring, where a span of a few columns more costs less than a second run.
        std::vector<int> begins;
        std::vector<int> ends;
    };
    // The stamps of the painter's shape for every shift, made when first needed.
    void takeShape(const QPainter& painter, const QSizeF& size);
    const Stamp& stamp(const QPainter& painter, int shiftX, int shiftY);
    // What the stamps of m_placed let through, multiplied into m_through, whose box begins at
    // left, top: a run of rings on one pixel at once, passing over columns that let through
    // at most saturated; or ring after ring.
    void stampInRuns(int left, int top, float saturated);
    void stampOneByOne(int left, int top);
    // The pen's colour over the device pixels of box, as much as the stamps let through, in
    // the rows and columns they reached; everything is let through there again afterwards.
    void showBatch(QPainter& painter, const QRect& box);

    struct Placed
    {
        int x;
        int y;
        const Stamp* stamp;
    };

    Shortcuts m_shortcuts;
    // The shape in device pixels; a new one drops the stamps of the old.
    std::tuple<double, double, double, int, int> m_shape{};
    std::map<std::pair<int, int>, Stamp> m_stamps;
    // Kept from one batch to the next: a drifting phase stamps tens of thousands again and
    // again. m_through lets everything through between batches; m_reached holds the columns
    // that each row of the batch's box was reached in, begin and end.
    std::vector<Placed> m_placed;
    // The stamps of rings placed on the same pixel one after another.
    std::vector<const float*> m_together;
    std::vector<const Stamp*> m_shapes;
    std::vector<Piece> m_pieces;
    // Per row of the stamps, the columns a run of rings reaches, from begin to end.
    std::vector<int> m_begins;
    std::vector<int> m_ends;
    std::vector<float> m_through;
    // Floats from one row of m_through to the next: its box's width and a piece more.
    int m_stride = 0;
    std::vector<std::pair<int, int>> m_reached;
    // Per row of the batch's box, columns from begin to end that each let so little through
    // that no further ring changes their shade.
    std::vector<std::pair<int, int>> m_saturated;
    QImage m_batch;
};

} // namespace korvelian
