#pragma once
#include "platform/ui/TableViewCell.h"

#include <QColor>
#include <QList>
#include <QPair>
#include <QStringList>

class QFont;
class WandeloInfoDetail;

// The body of one route detail section, the section's only row: a white bordered panel inset
// from the sides, filled by a subclass per section from the detail and as high as its content.
// The cell clips, so nothing of the panel shows while the row is closed (height 0). The panel
// starts one point above the cell, so the open row is the panel's height less one.
class RouteDetailGroupInfoCell : public TableViewCell {
    Q_OBJECT
public:
    ~RouteDetailGroupInfoCell() override;

    [[nodiscard]] QWidget *contentPlaceView() const { return contentPlaceView_; }

    // A keyword of a keyword-highlighting line and the colour it is shown in.
    using Keyword = QPair<QString, QColor>;

protected:
    // Builds the panel; each subclass then fills it with setupContentViewWithRouteDetail.
    explicit RouteDetailGroupInfoCell(QWidget *parent = nullptr);
    virtual void setupContentViewWithRouteDetail(const WandeloInfoDetail &detail);

    // Building blocks of the bodies. Each places its label in the panel at (x, y) and returns
    // the height it takes; a label holding no text takes none.
    [[nodiscard]] int panelWidth() const;
    int addTextLabel(const QString &text, const QFont &font, const QColor &color, int x, int y, int width);
    int addFixedHeightLabel(const QString &text, const QFont &font, const QColor &color, int x, int y, int width,
                            int height);
    // The whole text in the base colour, each keyword in its own.
    int addKeywordLabel(const QString &text, const QFont &font, const QColor &color, const QList<Keyword> &keywords,
                        int x, int y, int width);
    // A one-point separator line across the panel's heading width.
    int addSeparator(int y);
    void removePanelContent();
    void setPanelHeight(int height);
    void setPanelCornerRadius(qreal radius);

    static constexpr int kHeadingLeft = 10;
    static constexpr int kTextLeft = 15;
    static constexpr int kTop = 10;

    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *contentPlaceView_;
    qreal cornerRadius_ = 0;
};
