#pragma once
#include <QPointer>
#include <QString>
#include <QWidget>

class ActivityIndicatorView;
class QGraphicsOpacityEffect;
class QLabel;
class QPropertyAnimation;
class QTimer;

// A progress overlay over one view: a dark rounded box in the middle with a spinning mark and
// up to two lines of text, covering the whole view so that it takes no touches while shown.
// The text-only mode shows just the texts (the timed notices). A text given at creation goes
// to the main label when it is shorter than 13 characters and to the smaller details line
// otherwise. Hiding can fade out and can delete the overlay.
class ProgressHUD final : public QWidget {
    Q_OBJECT
public:
    enum class Mode { Indeterminate, Text };

    // An overlay with that frame inside `parent` (none: a top-level widget), not yet shown.
    explicit ProgressHUD(const QRect &frame, const QString &text = QString(), QWidget *parent = nullptr);
    // An overlay as large as the view, placed in it (the view owns it), not yet shown.
    explicit ProgressHUD(QWidget *view, const QString &text = QString());
    ~ProgressHUD() override;

    // Creates an overlay for the view with the text, adds it to the view and shows it.
    static ProgressHUD *showHUDAddedTo(QWidget *view, bool animated, const QString &text);
    // A timed text notice over the view that lets touches through and goes after the delay.
    static ProgressHUD *showTextAddedTo(QWidget *view, const QString &text, double seconds);

    [[nodiscard]] Mode mode() const { return mode_; }
    void setMode(Mode mode);
    [[nodiscard]] QString labelText() const { return labelText_; }
    void setLabelText(const QString &text);
    [[nodiscard]] QString detailsLabelText() const { return detailsText_; }
    void setDetailsLabelText(const QString &text);

    // false: touches pass through to what is under the overlay.
    void setUserInteractionEnabled(bool enabled);
    [[nodiscard]] bool isUserInteractionEnabled() const;
    // Deletes the overlay once it has hidden.
    void setRemoveFromSuperViewOnHide(bool remove) { removeOnHide_ = remove; }

    void show(bool animated);
    void hide(bool animated);
    void hide(bool animated, double afterDelaySeconds);

    [[nodiscard]] static int fadeMilliseconds() { return 300; }

signals:
    // The overlay has hidden (after its fade when animated).
    void wasHidden();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;

private:
    void setUp(const QString &text);
    void updateContents();
    void finishHiding();
    [[nodiscard]] QRect boxRect() const;

    Mode mode_ = Mode::Indeterminate;
    QString labelText_;
    QString detailsText_;
    bool removeOnHide_ = false;
    bool hiding_ = false;
    QPointer<QWidget> view_;
    QLabel *label_ = nullptr;
    QLabel *details_ = nullptr;
    ActivityIndicatorView *spinner_ = nullptr;
    QTimer *delayTimer_ = nullptr;
    QGraphicsOpacityEffect *fade_ = nullptr;
    QPointer<QPropertyAnimation> animation_;
    QSize boxSize_;
};
