#pragma once
#include <QString>

class ImageView;
class QColor;
class QFont;
class QImage;
class QLabel;
class QWidget;
class TableViewCell;

// Pieces the list rows share (routes, agencies, favourites, orders): labels and picture views
// that let taps through to their row, the route list's row backgrounds, a picture shown from
// its address over a placeholder, and a title as tall as its lines.
namespace ListRowParts {

// A plain-text label (service text never turns into markup) in the font and colour given.
[[nodiscard]] QLabel *label(QWidget *parent, const QFont &font, const QColor &color, const QString &name);
// A title label of the font and colour that wraps over at most `lines` lines and ends with "…"
// where the title goes on.
[[nodiscard]] QLabel *titleLabel(QWidget *parent, const QFont &font, const QColor &color, const QString &name,
                                 int lines);
// A picture view on the placeholder colour.
[[nodiscard]] ImageView *pictureView(QWidget *parent, const QString &name);
// The row's backgrounds: "routelist_cell_bg", and "routelist_cell_bg_highlight" while selected.
void setRouteListBackgrounds(TableViewCell *cell);
// The picture at `address` in `view`: the placeholder shows centred until the picture arrives,
// which then fills the view (a failed download leaves the placeholder). Without a valid
// address, or when `download` is false (the data-saving mode), the placeholder stays and
// nothing is downloaded.
void showPicture(ImageView *view, const QString &address, const QImage &placeholder, bool download);
// The height of a word-wrapped label's text at the given width: at most `lines` lines, at
// least one.
[[nodiscard]] int fittedTextHeight(const QLabel *label, int width, int lines);

}
