#pragma once
#include <QPointer>
#include <QString>
#include <QWidget>

class QAbstractButton;
class QLabel;
class ImageView;

// One row of a table. Its content goes into contentView(); the standard parts (picture, text,
// detail text, accessory) are made on first use and laid out by the cell's style. The table
// paints the selection and the separator through the cell. Subclasses lay out their own parts
// in layoutSubviews and clear per-row state in prepareForReuse.
class TableViewCell : public QWidget {
    Q_OBJECT
public:
    enum class Style { Default, Value1, Value2, Subtitle };
    enum class AccessoryType { None, DisclosureIndicator, Checkmark };
    enum class SelectionStyle { None, Default };

    explicit TableViewCell(Style style = Style::Default, const QString &reuseIdentifier = {}, QWidget *parent = nullptr);
    ~TableViewCell() override;

    [[nodiscard]] Style cellStyle() const { return style_; }
    [[nodiscard]] QString reuseIdentifier() const { return reuseIdentifier_; }

    [[nodiscard]] QWidget *contentView() const { return contentView_; }
    [[nodiscard]] QLabel *textLabel();        // plain text
    [[nodiscard]] QLabel *detailTextLabel();  // plain text
    [[nodiscard]] ImageView *imageView();

    [[nodiscard]] AccessoryType accessoryType() const { return accessoryType_; }
    void setAccessoryType(AccessoryType type);
    // A widget in place of the accessory (a switch, a picture); taken over, the old one deleted.
    void setAccessoryView(QWidget *view);
    [[nodiscard]] QWidget *accessoryView() const { return accessoryView_; }

    [[nodiscard]] SelectionStyle selectionStyle() const { return selectionStyle_; }
    void setSelectionStyle(SelectionStyle style);
    [[nodiscard]] bool isSelected() const { return selected_; }
    virtual void setSelected(bool selected, bool animated);
    [[nodiscard]] bool isHighlighted() const { return highlighted_; }
    void setHighlighted(bool highlighted);

    // Views behind the content, the second one while selected; taken over.
    void setBackgroundView(QWidget *view);
    [[nodiscard]] QWidget *backgroundView() const { return backgroundView_; }
    void setSelectedBackgroundView(QWidget *view);
    [[nodiscard]] QWidget *selectedBackgroundView() const { return selectedBackgroundView_; }
    void setBackgroundColor(const QColor &color);
    [[nodiscard]] QColor backgroundColor() const { return backgroundColor_; }

    [[nodiscard]] int indentationLevel() const { return indentationLevel_; }
    void setIndentationLevel(int level);
    [[nodiscard]] int indentationWidth() const { return indentationWidth_; }
    void setIndentationWidth(int width);

    // Set by the table: a line at the bottom edge, from the text's left to the right edge.
    void setSeparator(bool visible, const QColor &color);
    [[nodiscard]] bool hasSeparator() const { return separatorVisible_; }

    // Edit mode (set by the table): a round delete control left of the content, which moves
    // right to make room; pressing the control shows the "删除" button at the right edge and
    // pressing that reports deleteConfirmed.
    [[nodiscard]] bool isEditing() const { return editing_; }
    virtual void setEditing(bool editing, bool animated);
    [[nodiscard]] bool isShowingDeleteConfirmation() const;
    void setShowingDeleteConfirmation(bool showing);
    [[nodiscard]] QAbstractButton *editingControl() const { return editingControl_; }
    [[nodiscard]] QAbstractButton *deleteConfirmationButton() const { return deleteButton_; }
    static constexpr int kEditingIndent = 38;

    virtual void prepareForReuse();

signals:
    void deleteConfirmationToggled(TableViewCell *cell, bool shown);
    void deleteConfirmed(TableViewCell *cell);

protected:
    // Places the standard parts; subclasses call it and then place their own.
    virtual void layoutSubviews();
    // The background drawn under the content (white, or the selection colour).
    virtual void paintBackground(QPainter &painter);
    void resizeEvent(QResizeEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    [[nodiscard]] int contentLeft() const;  // after the indentation

private:
    void adopt(QPointer<QWidget> &slot, QWidget *view);
    void refreshSelection();

    Style style_;
    QString reuseIdentifier_;
    QWidget *contentView_;
    QLabel *textLabel_ = nullptr;
    QLabel *detailTextLabel_ = nullptr;
    ImageView *imageView_ = nullptr;
    QWidget *accessoryIndicator_ = nullptr;
    AccessoryType accessoryType_ = AccessoryType::None;
    QPointer<QWidget> accessoryView_;
    SelectionStyle selectionStyle_ = SelectionStyle::Default;
    bool selected_ = false;
    bool highlighted_ = false;
    QPointer<QWidget> backgroundView_;
    QPointer<QWidget> selectedBackgroundView_;
    QColor backgroundColor_;
    int indentationLevel_ = 0;
    int indentationWidth_ = 10;
    bool separatorVisible_ = false;
    QColor separatorColor_;
    bool editing_ = false;
    QAbstractButton *editingControl_ = nullptr;
    QAbstractButton *deleteButton_ = nullptr;
};
