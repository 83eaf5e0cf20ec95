// The kit's small widgets driven through their surfaces: the navigation bar's back and right
// buttons, the browser's back button, button layouts, the keyword-highlighting and
// strike-through labels, the framed image view, the search bar, and the pictures themselves.
#include "KitTestTools.h"
#include "support/TestContext.h"

#include "platform/ui/ImageView.h"
#include "platform/ui/Images.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/PhoneWindow.h"
#include "platform/ui/UiStyle.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/WebBrowserViewController.h"
#include "platform/ui/Button.h"
#include "uikit/CustomSearchBar.h"
#include "uikit/KitResources.h"
#include "platform/ui/SearchBarDelegate.h"
#include "uikit/UIImageViewWithCustomFrame.h"
#include "uikit/UIElidedLabel.h"
#include "uikit/UILabelStrikeThrough.h"
#include "uikit/UIMultiFontLabel.h"
#include "uikit/UINavigationBarCustom.h"
#include "uikit/WebBrowserBackButton.h"

#include <QDirIterator>
#include <QResource>
#include <QFontMetricsF>
#include <QLineEdit>
#include <QtTest>
#include <cmath>
#include <memory>

namespace {
// Its back() serves as the action of a back button, and the count tells whether a click ran it,
// and how often.
class Screen final : public ViewController {
public:
    explicit Screen(const QString &title) { setTitle(title); }
    void back() { ++backs; }
    int backs = 0;
};

// Records what a search bar tells its delegate.
class BarRecorder final : public SearchBarDelegate {
public:
    // The question is recorded before it is answered, so a refusal leaves a lone "shouldBegin" in
    // the list.
    bool searchBarShouldBeginEditing(SearchBar *) override
    {
        calls << QStringLiteral("shouldBegin");
        return allowBegin;
    }
    void searchBarTextDidBeginEditing(SearchBar *) override { calls << QStringLiteral("didBegin"); }
    bool searchBarShouldEndEditing(SearchBar *) override
    {
        calls << QStringLiteral("shouldEnd");
        return true;
    }
    void searchBarTextDidEndEditing(SearchBar *) override { calls << QStringLiteral("didEnd"); }
    // The whole new text is recorded, not the typed character: typing "ab" gives "text:a" and then
    // "text:ab".
    void textDidChange(SearchBar *, const QString &text) override { calls << QStringLiteral("text:") + text; }
    // The text is read from the bar at the moment of the call, so the entry also shows that the
    // bar already holds what was typed.
    void searchBarSearchButtonClicked(SearchBar *bar) override { calls << QStringLiteral("search:") + bar->text(); }
    void searchBarCancelButtonClicked(SearchBar *) override { calls << QStringLiteral("cancel"); }
    QStringList calls;
    bool allowBegin = true;
};

// A screen that is its own bar's delegate, as the search screens are; what it hears goes to a
// list that outlives it.
class BarScreen final : public ViewController, public SearchBarDelegate {
public:
    explicit BarScreen(QStringList *heard) : heard_(heard) {}
    // The calls that begin editing are not overridden, so they leave no trace in the list. A
    // "shouldEnd" or "didEnd" would show that the bar still reached its delegate while the screen
    // was being destroyed.
    bool searchBarShouldEndEditing(SearchBar *) override
    {
        *heard_ << QStringLiteral("shouldEnd");
        return true;
    }
    void searchBarTextDidEndEditing(SearchBar *) override { *heard_ << QStringLiteral("didEnd"); }
    void textDidChange(SearchBar *, const QString &text) override { *heard_ << QStringLiteral("text:") + text; }

private:
    QStringList *heard_;
};

// One flat colour lets a single sampled pixel tell which picture was drawn.
QImage solid(int w, int h, const QColor &color)
{
    QImage image(w, h, QImage::Format_ARGB32_Premultiplied);
    image.fill(color);
    return image;
}

// Polishing first applies the style's font and palette, so the picture shows the widget as it
// would look in a window, although it was never shown.
QImage render(QWidget &widget)
{
    widget.ensurePolished();
    return widget.grab().toImage();
}
}

// Windows and widgets are locals of each case, so they are already gone when cleanup runs. It then
// lets running steps and deferred deletes finish while the context still exists, and drops the
// context last.
class TestKitWidgets final : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        KitTestTools::prepareKit();
        // Installed once, ahead of the browsers that browserBackButton opens and whose left bar
        // item it clicks.
        WebBrowserBackButton::install();
    }
    void init() { context_ = std::make_unique<TestContext>(); }
    void cleanup()
    {
        KitTestTools::settle();
        context_.reset();
    }

    // Every picture of the program comes from the index, drawn at build time: at this screen's
    // scale of 1 the 1x pixels, at 2x twice as many; no drawing is shipped to render at run
    // time, and a name outside the index is missing.
    void everyPictureRenders()
    {
        const QStringList names = Images::indexedNames();
        // The lower bound keeps the loop from passing on an empty or nearly empty index.
        QVERIFY2(names.size() >= 100, qPrintable(QString::number(names.size())));
        for (const QString &name : names) {
            const QImage image = Images::named(name);
            QVERIFY2(!image.isNull(), qPrintable(name));
            QVERIFY2(!image.deviceIndependentSize().isEmpty(), qPrintable(name));
            QCOMPARE(image.devicePixelRatio(), 1.0);
            const QImage at2x = Images::named(name, 2.0);
            QCOMPARE(at2x.devicePixelRatio(), 2.0);
            // Twice the pixels at twice the ratio give the same size in points: a 20 x 20 picture
            // is 40 x 40 pixels at 2x and still 20 x 20 in layout.
            QCOMPARE(at2x.size(), image.size() * 2);
            QCOMPARE(at2x.deviceIndependentSize(), image.deviceIndependentSize());
            // Shown from the program's own bytes: the pixels are the resource's, not unpacked or
            // copied.
            for (const auto &[picture, file] : {std::pair{image, name + QStringLiteral(".px")},
                                                std::pair{at2x, name + QStringLiteral("@2x.px")}}) {
                // The check compares addresses, not contents: the image's pixels must start 16
                // bytes into the resource's own data. That needs an uncompressed resource, since
                // data() would otherwise point at packed bytes. The pairs hold shared copies of
                // the images, and constBits() does not detach them, so the address stays the
                // original one.
                const QResource resource(QStringLiteral(":/images/") + file);
                QCOMPARE(resource.compressionAlgorithm(), QResource::NoCompression);
                QVERIFY2(picture.constBits() == resource.data() + 16, qPrintable(file));
            }
        }
        // The call to next() in the body moves the iterator on, so the loop has no step of its
        // own, and filePath() in the message still names the entry just tested. Without a flag for
        // subdirectories only the entries directly in the folder are visited.
        for (QDirIterator it(QStringLiteral(":/images")); it.hasNext();)
            QVERIFY2(!it.next().endsWith(QLatin1String(".svg")), qPrintable(it.filePath()));
        // A banner's text is in the picture: its title area is not the plain sky behind it.
        const QImage banner = Images::named(QStringLiteral("ad_beijing"));
        QCOMPARE(banner.size(), QSize(320, 150));
        int lit = 0;
        // Takes 160 samples along one row through the title and counts those that differ from a
        // pixel near the top left corner. More than 10 must differ, which leaves room for changes
        // in the lettering.
        for (int x = 20; x < 180; ++x)
            lit += banner.pixelColor(x, 38) != banner.pixelColor(5, 5);
        QVERIFY2(lit > 10, qPrintable(QString::number(lit)));
        QVERIFY(Images::named(QStringLiteral("no_such_picture")).isNull());
        QVERIFY(!Images::exists(QStringLiteral("no_such_picture")));
    }

    // A background given for first use is made when its state is first drawn, and only once.
    void backgroundMadeOnFirstUse()
    {
        Button button;
        button.resize(40, 20);
        // Counts the runs of the factories below, so the checks can tell a kept picture from one
        // made again.
        int made = 0;
        button.setBackgroundImage(StretchableImage(solid(4, 4, Qt::white), 0, 0, 0, 0));
        button.setBackgroundImageOnFirstUse(
            [&made] {
                ++made;
                return StretchableImage(solid(4, 4, Qt::red), 0, 0, 0, 0);
            },
            Button::State::Highlighted);
        // Drawing the normal state must not touch the factory given for the highlighted one, hence
        // the count of 0 after it.
        QCOMPARE(button.grab().toImage().pixelColor(20, 10), QColor(Qt::white));
        QCOMPARE(made, 0);
        // Holding the button down puts it in the highlighted state, so the grab below is the first
        // drawing that needs the red picture.
        button.setDown(true);
        QCOMPARE(button.grab().toImage().pixelColor(20, 10), QColor(Qt::red));
        // Released and pressed again, the button is drawn from the picture it kept: still red,
        // with the count at 1.
        button.setDown(false);
        button.setDown(true);
        QCOMPARE(button.grab().toImage().pixelColor(20, 10), QColor(Qt::red));
        QCOMPARE(made, 1);
        // A later background for the state stands in place of the one not made yet.
        button.setBackgroundImageOnFirstUse([&made] { return ++made, StretchableImage(); }, Button::State::Selected);
        button.setBackgroundImage(StretchableImage(solid(4, 4, Qt::blue), 0, 0, 0, 0), Button::State::Selected);
        QCOMPARE(button.backgroundImage(Button::State::Selected).image().pixelColor(1, 1), QColor(Qt::blue));
        // Had the replaced factory run, the count would be 2 and the picture null instead of blue.
        QCOMPARE(made, 1);
    }

    // The titles run from none at all to one far too long, so that the lower limit, the widths
    // between and the upper limit are all exercised.
    void backButtonWidth_data()
    {
        QTest::addColumn<QString>("title");
        QTest::newRow("no title") << QString();
        QTest::newRow("short title") << QStringLiteral("返回");
        QTest::newRow("mid title") << QStringLiteral("线路详情页面");
        QTest::newRow("long title") << QStringLiteral("这是一个非常非常长的返回按钮标题");
    }
    // 60 to 120 points: the title's width in bold 13 plus 28, truncated.
    void backButtonWidth()
    {
        QFETCH(QString, title);
        // The button is given no parent, so the case owns it and deletes it.
        std::unique_ptr<Button> button(UINavigationBarCustom::backButtonWithText(title));
        const qreal textWidth = title.isEmpty() ? 0 : QFontMetricsF(UiStyle::font(13, true)).horizontalAdvance(title);
        // The upper limit comes first, then the fraction is cut, then the lower limit: a title
        // 50.6 wide gives 78.6 and so 78, one of 200 stops at 120, and no title gives 28, which is
        // raised to 60. The font measured above has to match the button's, or the widths differ.
        const int expected = std::max(60, int(std::trunc(std::min(textWidth + 28, 120.0))));
        QCOMPARE(button->width(), expected);
        QCOMPARE(button->height(), 39);
        QCOMPARE(button->title(), title);
        QVERIFY(!button->backgroundImage(Button::State::Normal).isNull());
        QVERIFY(!button->backgroundImage(Button::State::Highlighted).isNull());
        // A title too long for the button is cut to its room, shifted by the 10/3 title insets.
        const QRectF shown = button->titleRect();
        if (!title.isEmpty()) {
            // On a button 120 wide the title may span 10 to 117. The 0.01 takes up rounding in the
            // floating-point rectangle.
            QVERIFY(shown.left() >= 10 - 0.01);
            QVERIFY(shown.right() <= button->width() - 3 + 0.01);
        }
    }

    void backButtonRunsItsActionOnly()
    {
        PhoneWindow window;
        auto *root = new Screen(QStringLiteral("根"));
        auto *nav = new NavigationController(root);
        window.setRootViewController(nav);
        window.show();
        auto *pushed = new Screen(QStringLiteral("详情"));
        // The screen is passed twice: first as the one whose navigation item receives the button,
        // then as the object on which back() is called.
        Button *withAction = UINavigationBarCustom::customNavBackBtnWithTitle(QStringLiteral("返回"), pushed, pushed,
                                                                              &Screen::back);
        QCOMPARE(pushed->navigationItem().leftBarItem(), withAction);
        nav->pushViewController(pushed, false);
        // The bar has to show the pushed screen's button before it can be clicked.
        KitTestTools::settle();
        QTest::mouseClick(withAction, Qt::LeftButton);
        QCOMPARE(pushed->backs, 1);

        // No target: shown in the bar, but a click does nothing.
        Button *without = UINavigationBarCustom::customNavBackBtnWithTitle(QStringLiteral("返回"), pushed, nullptr, {});
        QCOMPARE(pushed->navigationItem().leftBarItem(), without);
        // The screen is already on show, so the bar has to take over the replaced item before the
        // click.
        QTRY_VERIFY(without->isVisible());
        QTest::mouseClick(without, Qt::LeftButton);
        // The count is still 1, so the first button's action did not run again, and the stack
        // still holds 2 screens, so the click did not pop one by itself.
        QCOMPARE(pushed->backs, 1);
        QCOMPARE(nav->viewControllers().size(), 2);
    }

    void rightItemAndBarBackground()
    {
        auto *root = new Screen(QStringLiteral("列表"));
        NavigationController nav(root);
        UINavigationBarCustom::customNavigationCtrllerWithDefaultBackground(&nav);
        QCOMPARE(nav.navigationBar()->backgroundImage().image(), Images::named(QStringLiteral("common_navigationbar_bg")));
        // Two null images compare equal, so without this check the comparison above would also
        // pass if the picture could not be found.
        QVERIFY(!nav.navigationBar()->backgroundImage().isNull());

        Button *right = UINavigationBarCustom::customNavigationCtrllerRightItemWithDefaultImage(root, QStringLiteral("筛选"));
        QCOMPARE(root->navigationItem().rightBarItem(), right);
        // The size is fixed and does not follow the title, unlike the width of the back button.
        QCOMPARE(right->size(), QSize(54, 32));
        QCOMPARE(right->title(), QStringLiteral("筛选"));
        QCOMPARE(right->font().pixelSize(), 13);
        QVERIFY(right->font().bold());
    }

    // The browser's back button pops a browser pushed onto a stack and dismisses one
    // presented alone. The address is refused, so no web engine starts.
    void browserBackButton()
    {
        PhoneWindow window;
        auto *root = new Screen(QStringLiteral("更多"));
        auto *nav = new NavigationController(root);
        window.setRootViewController(nav);
        window.show();
        const QUrl address(QStringLiteral("about:blank"));

        // The pushed browser makes the stack 2 deep. The click on its back button has to bring it
        // to 1.
        nav->pushViewController(new WebBrowserViewController(address), false);
        KitTestTools::settle();
        QCOMPARE(nav->viewControllers().size(), 2);
        // The cast gives null both when there is no left item and when it is something other than
        // a Button, and the check below stops the case before the click.
        auto *back = qobject_cast<Button *>(nav->topViewController()->navigationItem().leftBarItem());
        QVERIFY(back);
        QCOMPARE(back->title(), QStringLiteral("返回"));
        QTest::mouseClick(back, Qt::LeftButton);
        // The pop and the deletion of what it removed are finished here, so the old `back` pointer
        // must not be used again; it is looked up anew for the modal browser.
        KitTestTools::settle();
        QCOMPARE(nav->viewControllers().size(), 1);

        root->presentViewController(WebBrowserViewController::modalBrowser(address), false);
        KitTestTools::settle();
        // What is presented is a navigation controller around the browser, so the button is found
        // through its top screen.
        auto *modal = qobject_cast<NavigationController *>(root->presentedViewController());
        QVERIFY(modal);
        back = qobject_cast<Button *>(modal->topViewController()->navigationItem().leftBarItem());
        QVERIFY(back);
        QTest::mouseClick(back, Qt::LeftButton);
        KitTestTools::settle();
        QVERIFY(!root->presentedViewController());
        // The stack underneath is unchanged, so the button dismissed the modal browser and did not
        // pop a screen below it.
        QCOMPARE(nav->viewControllers().size(), 1);
    }

    // With a spacing of 8 the limit lies at a room of 16: 10 falls below it and gives h = 10 / 4 =
    // 2.5, while 40 lies above it and gives h = 8 / 2 = 4.
    void imageRightOfText_data()
    {
        QTest::addColumn<qreal>("room");
        QTest::addColumn<qreal>("spacing");
        QTest::newRow("little room: a quarter of it each side") << 10.0 << 8.0;
        QTest::newRow("enough room: the spacing") << 40.0 << 8.0;
    }
    // The picture ends up right of the title, 2h apart: h = room / 4 when the room is less
    // than twice the spacing, else spacing / 2.
    void imageRightOfText()
    {
        QFETCH(qreal, room);
        QFETCH(qreal, spacing);
        Button button;
        button.setFont(UiStyle::font(15));
        button.setTitle(QStringLiteral("出发城市"));
        button.setImage(solid(10, 6, Qt::black));
        const qreal tw = button.titleWidth();
        // The 10 is the picture's width. A button's width is a whole number, so rounding up can
        // add almost 1 to the room asked for, and the next line works out the room really left.
        button.resize(int(std::ceil(10 + tw + room)), 40);
        const qreal actualRoom = button.width() - 10 - tw;
        button.layoutImageRightOfText(spacing);
        const qreal half = actualRoom < 2 * spacing ? actualRoom / 4 : spacing / 2;
        const QRectF title = button.titleRect(), image = button.imageRect();
        QCOMPARE(title.width(), tw);
        QVERIFY(title.right() <= image.left());
        QVERIFY(qAbs(image.left() - title.right() - 2 * half) < 0.01);
        // The pair stays centred in the button.
        QVERIFY(qAbs((title.left() + image.right()) / 2 - button.width() / 2.0) < 0.01);
        // Makes sure each data row took the branch it was written for. The rounded room lies from
        // 10 up to just under 11, so a quarter of it is at least 2.5 and less than 2.75.
        if (room == 10.0)
            QVERIFY(half >= 2.5 && half < 2.75);
        else
            QCOMPARE(half, 4.0);
    }

    void centerButtonAndImage()
    {
        Button button;
        button.resize(64, 34);
        button.setFont(UiStyle::font(15));
        button.setTitle(QStringLiteral("价格"));
        button.setImage(solid(16, 16, Qt::black));
        button.centerButtonAndImageWithSpacing(4);
        const QRectF title = button.titleRect(), image = button.imageRect();
        // Here the picture stands left of the title, the reverse of layoutImageRightOfText. The
        // gap is exactly the 4 asked for, and the pair is centred on 32, half the button's width
        // of 64.
        QVERIFY(qAbs(title.left() - image.right() - 4) < 0.01);
        QVERIFY(qAbs((image.left() + title.right()) / 2 - 32) < 0.01);
    }

    // Hits do not overlap: in "aaaaa" the search for "aa" goes on behind each hit, so it finds 0
    // and 2, and the single letter left at 4 is no match. An empty keyword would match at every
    // position of a plain substring search, so it has a row of its own and must give no range.
    void keywordRanges_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("keyword");
        QTest::addColumn<QList<int>>("starts");
        QTest::newRow("repeats in any case") << QStringLiteral("Abc, abc and ABC") << QStringLiteral("abc")
                                             << QList<int>{0, 5, 13};
        QTest::newRow("search continues after a hit") << QStringLiteral("aaaaa") << QStringLiteral("aa")
                                                      << QList<int>{0, 2};
        QTest::newRow("no match") << QStringLiteral("共35条线路") << QStringLiteral("99") << QList<int>{};
        QTest::newRow("empty keyword") << QStringLiteral("共35条线路") << QString() << QList<int>{};
    }
    void keywordRanges()
    {
        QFETCH(QString, text);
        QFETCH(QString, keyword);
        QFETCH(QList<int>, starts);
        QList<int> found;
        // Each range is a start and a length. The length must equal the keyword's even where the
        // letters differ in case.
        for (const auto &[start, length] : UIMultiFontLabel::keywordRanges(text, keyword)) {
            QCOMPARE(length, int(keyword.size()));
            found << start;
        }
        QCOMPARE(found, starts);
    }

    // The keywords are drawn in their colour, every occurrence; without a match none is.
    void multiFontLabelDrawsKeywords()
    {
        const QColor accent = UiStyle::accent();
        // Builds a new label for each keyword list, so no colouring is carried over from one
        // drawing to the next.
        auto draw = [&](const QStringList &keywords) {
            UIMultiFontLabel label(QRect(0, 0, 300, 30));
            label.setText(QStringLiteral("1999元起 · 原价1999元"), UiStyle::font(15), Qt::black);
            label.setKeyWordTextArray(keywords, UiStyle::font(15, true), accent);
            return render(label);
        };
        // The keyword stands in this text twice. Smoothed edge pixels blend into the background
        // and may fall outside the colour tolerance, so the checks use limits and ratios, not
        // exact counts.
        const int both = KitTestTools::countPixels(draw({QStringLiteral("1999")}), accent);
        QVERIFY(both > 20);
        QCOMPARE(KitTestTools::countPixels(draw({QStringLiteral("2000")}), accent), 0);

        UIMultiFontLabel label(QRect(0, 0, 300, 30));
        label.setText(QStringLiteral("1999元起 · 原价"), UiStyle::font(15), Qt::black);
        label.setKeyWordTextArray({QStringLiteral("1999")}, UiStyle::font(15, true), accent);
        const int one = KitTestTools::countPixels(render(label), accent);
        // With 100 pixels for one occurrence, two must give between 176 and 224.
        QVERIFY(qAbs(both - 2 * one) < one / 4);  // the second occurrence doubles the keyword ink
        // The rest of the text has to stay black, so the keyword's colour has not spread over the
        // whole line.
        QVERIFY(KitTestTools::countPixels(render(label), Qt::black) > 20);
    }

    // A line taller than the label (a 22-point number in a 30-point label) is clipped, not
    // left out; so is the line that runs past the bottom of a one-line label.
    void multiFontLabelClipsWhatDoesNotFit()
    {
        const QColor accent = UiStyle::accent();
        UIMultiFontLabel total(QRect(0, 0, 200, 30));
        total.setText(QStringLiteral("750元"), UiStyle::font(16), Qt::black);
        total.setKeyWordTextArray({QStringLiteral("750")}, UiStyle::font(22), accent);
        // Confirms what the case rests on: the font's line really is taller than the label. If the
        // font were ever smaller, the checks below would prove nothing about clipping.
        QVERIFY(QFontMetricsF(UiStyle::font(22)).height() > total.height());
        QVERIFY(KitTestTools::countPixels(render(total), accent) > 20);
        QVERIFY(KitTestTools::countPixels(render(total), Qt::black) > 20);

        // Ten characters of about 15 each need some 150 of width, so at 60 the text wraps, and a
        // height of 18 has little room beyond the first line.
        UIMultiFontLabel wrapped(QRect(0, 0, 60, 18));
        wrapped.setText(QStringLiteral("一二三四五六七八九十"), UiStyle::font(15), accent);
        QVERIFY(KitTestTools::countPixels(render(wrapped), accent) > 20);
    }

    // A title wraps over the lines that fit, at most the maximum, and the last shown line ends
    // with "…" only where the text goes on.
    void elidedLabelLines_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("height");
        QTest::addColumn<int>("lines");
        QTest::addColumn<bool>("cut");
        // The same long title is used for both limits: at a height of 200 the maximum of 2 lines
        // cuts it, at 25 the height does, leaving 1 line.
        const QString longTitle = QStringLiteral("丽江玉龙雪山+束河古镇+泸沽湖5日独立成团（2人起）");
        QTest::newRow("fits one line") << QStringLiteral("厦门鼓浪屿3日游") << 200 << 1 << false;
        QTest::newRow("cut at the maximum") << longTitle << 200 << 2 << true;
        QTest::newRow("cut at the height") << longTitle << 25 << 1 << true;
        QTest::newRow("empty") << QString() << 200 << 0 << false;
    }
    void elidedLabelLines()
    {
        QFETCH(QString, text);
        QFETCH(int, height);
        QFETCH(int, lines);
        QFETCH(bool, cut);
        UIElidedLabel label(2);
        label.setFont(UiStyle::font(UiStyle::kBodySize, true));
        label.setGeometry(0, 0, 140, height);
        label.setText(text);
        // The label keeps its full text; only shownText() carries the line breaks and the "…".
        QCOMPARE(label.text(), text);
        const QString shown = label.shownText();
        // Lines are counted as breaks plus one. An empty text is taken out first because it would
        // otherwise count as 1 line.
        QCOMPARE(shown.isEmpty() ? 0 : int(shown.count(QLatin1Char('\n'))) + 1, lines);
        QCOMPARE(shown.endsWith(QStringLiteral("…")), cut);
        // For a text that is not cut, taking out the breaks must give back the original, so
        // wrapping neither drops nor adds a character.
        if (!cut)
            QCOMPARE(QString(shown).remove(QLatin1Char('\n')), text);
        const QFontMetricsF metrics(label.font());
        // Each line is measured with the label's own font, the "…" included, and has to fit the
        // width of 140.
        for (const QString &line : shown.split(QLatin1Char('\n')))
            QVERIFY2(metrics.horizontalAdvance(line) <= label.width(), qPrintable(line));
    }

    void multiFontLabelWithoutPlainTextDrawsNothing()
    {
        UIMultiFontLabel label(QRect(0, 0, 200, 30));
        QTextCharFormat format;
        format.setForeground(Qt::black);
        format.setFont(UiStyle::font(15));
        // The format covers all 6 characters, so there would be black text to count if the label
        // drew from the attributed string alone. It draws only once setText has been called.
        label.setResultAttributedString({QStringLiteral("有属性的文字"), {{0, 6, format}}});
        QCOMPARE(KitTestTools::countPixels(render(label), Qt::black), 0);
        label.setText(QStringLiteral("有属性的文字"), UiStyle::font(15), Qt::black);
        QVERIFY(KitTestTools::countPixels(render(label), Qt::black) > 0);
    }

    // The line runs across the whole width at half the height plus one.
    void strikeThroughDraws()
    {
        UILabelStrikeThrough label(QRect(0, 0, 120, 20));
        label.setAlignment(Qt::AlignCenter);
        label.setText(QStringLiteral("¥1999"));
        auto lineRow = [&] {
            const QImage image = render(label).convertToFormat(QImage::Format_ARGB32);
            // Cuts out a single row of pixels at 20 / 2 + 1 = 11. The row is scaled by the device
            // pixel ratio, because the grabbed image is measured in pixels and the label in
            // points.
            QImage row = image.copy(0, int(std::round(11 * image.devicePixelRatio())), image.width(), 1);
            return row;
        };
        // The narrow tolerance of 10 lets only nearly pure black count, and before the line is
        // switched on this row must have none.
        QCOMPARE(KitTestTools::countPixels(lineRow(), Qt::black, 10), 0);
        label.setStrickThrough(true);
        const QImage row = lineRow();
        // The text is centred and far narrower than the label, so black pixels at both ends can
        // come only from the line.
        QCOMPARE(QColor(row.pixel(0, 0)), QColor(Qt::black));
        QCOMPARE(QColor(row.pixel(row.width() - 1, 0)), QColor(Qt::black));
    }

    void framedImageInsetsThePicture()
    {
        UIImageViewWithCustomFrame framed(QRect(71, 10, 177, 117), Images::named(QStringLiteral("route_detail_img_place")),
                                          QSize(8, 8));
        QCOMPARE(framed.placeView()->geometry(), QRect(0, 0, 177, 117));
        QCOMPARE(framed.imageView()->parentWidget(), framed.placeView());
        // The inset is taken off on both sides: 177 - 2 * 8 = 161 and 117 - 2 * 8 = 101. The
        // rectangle is relative to the place view, so it starts at 8, 8 and not at the frame's own
        // position.
        QCOMPARE(framed.imageView()->geometry(), QRect(8, 8, 161, 101));
    }

    void searchBarReportsToItsDelegate()
    {
        PhoneWindow window;
        auto *root = new Screen(QStringLiteral("搜索"));
        window.setRootViewController(root);
        auto *bar = new CustomSearchBar(QRect(0, 0, 320, 44), root->view());
        // Declared after the window, the recorder is destroyed before it, so the bar outlives its
        // delegate at the end of the case.
        BarRecorder recorder;
        bar->setDelegate(&recorder);
        window.show();
        QApplication::setActiveWindow(&window);
        QVERIFY(QTest::qWaitForWindowActive(&window));

        bar->setText(QStringLiteral("set"));
        // Text set by the program is not reported, only typed text is. The field is emptied again
        // below so that the first key gives "text:a" and not "text:seta".
        QVERIFY(recorder.calls.isEmpty());
        bar->setText(QString());
        QVERIFY(bar->becomeFirstResponder());
        QTest::keyClicks(bar->textField(), QStringLiteral("ab"));
        QTest::keyClick(bar->textField(), Qt::Key_Return);
        bar->setShowsCancelButton(true);
        QTest::mouseClick(bar->cancelButton(), Qt::LeftButton);
        // Editing ends only here: in the expected list "cancel" comes before "shouldEnd", so the
        // click on the cancel button reports itself and leaves the bar editing.
        QVERIFY(bar->resignFirstResponder());
        QCOMPARE(recorder.calls, (QStringList{QStringLiteral("shouldBegin"), QStringLiteral("didBegin"),
                                              QStringLiteral("text:a"), QStringLiteral("text:ab"),
                                              QStringLiteral("search:ab"), QStringLiteral("cancel"),
                                              QStringLiteral("shouldEnd"), QStringLiteral("didEnd")}));

        recorder.calls.clear();
        // The bar gave up the focus above, so this is a new request to begin. Once refused, the
        // bar must neither take the focus nor report "didBegin".
        recorder.allowBegin = false;
        QVERIFY(!bar->becomeFirstResponder());
        QVERIFY(!bar->isFirstResponder());
        QCOMPARE(recorder.calls, QStringList{QStringLiteral("shouldBegin")});
    }

    // The bar holds its delegate weakly: one that went hears nothing more, also when the bar
    // loses its focus while its screen is being destroyed.
    void goneDelegateHearsNothing()
    {
        PhoneWindow window;
        auto *root = new Screen(QStringLiteral("搜索"));
        window.setRootViewController(root);
        auto *bar = new CustomSearchBar(QRect(0, 0, 320, 44), root->view());
        auto recorder = std::make_unique<BarRecorder>();
        bar->setDelegate(recorder.get());
        window.show();
        QApplication::setActiveWindow(&window);
        QVERIFY(QTest::qWaitForWindowActive(&window));
        QVERIFY(bar->becomeFirstResponder());
        // The delegate goes while the bar is still editing, so both the typing and the end of
        // editing below happen without it. The bar itself keeps working and ends up with "ab".
        recorder.reset();
        QTest::keyClicks(bar->textField(), QStringLiteral("ab"));
        QVERIFY(bar->resignFirstResponder());
        QCOMPARE(bar->text(), QStringLiteral("ab"));

        QStringList heard;
        auto *screen = new BarScreen(&heard);
        auto *own = new CustomSearchBar(QRect(0, 0, 320, 44), screen->view());
        own->setDelegate(screen);
        // The screen's view is placed in the active window, since the bar inside it could not take
        // the focus otherwise. The screen itself is still deleted by hand below.
        screen->view()->setParent(root->view());
        screen->view()->show();
        QVERIFY(own->becomeFirstResponder());
        QTest::keyClicks(own->textField(), QStringLiteral("c"));
        // Only the typed text is in the list, because BarScreen does not record the beginning of
        // editing.
        QCOMPARE(heard, QStringList{QStringLiteral("text:c")});
        // The bar still has the focus at this point. When the base class destructors run, the
        // BarScreen part with its list pointer no longer exists, so a call to the delegate from
        // there must not happen; the unchanged list shows that none was recorded.
        delete screen;
        QCOMPARE(heard, QStringList{QStringLiteral("text:c")});
    }

    // This platform's bar has its own background setter: pictures go through it, none is kept
    // per style. Button pictures reach the inner buttons at the next layout.
    void customSearchBarPictures()
    {
        CustomSearchBar bar(QRect(0, 0, 320, 44));
        const QImage background = Images::named(QStringLiteral("main_searchbar_bg"));
        // The picture given with style 2 is read back through the getter without a style, while
        // the getter for that style stays null.
        bar.setBackgroundImage(background, 2);
        QCOMPARE(bar.backgroundImage(), background);
        QVERIFY(bar.backgroundImageForStyle(2).isNull());
        // A null picture given with a style clears that same single background.
        bar.setBackgroundImage(QImage(), 2);
        QVERIFY(bar.backgroundImage().isNull());
        bar.setBackgroundImage(background);
        // A picture set before this call is still there after it, as the next check shows.
        bar.clearBackground();
        QCOMPARE(bar.backgroundImage(), background);

        const QImage normal = Images::named(QStringLiteral("common_navigationbar_btn_bg"));
        const QImage pressed = Images::named(QStringLiteral("common_navigationbar_btn_bg_highlight"));
        // The pictures are given before the cancel button is switched on, so the bar has to keep
        // them until the button is laid out.
        bar.setBtnsWith(normal, pressed);
        bar.setShowsCancelButton(true);
        QCOMPARE(bar.cancelButton()->backgroundImage(Button::State::Normal).image(), normal);
        QCOMPARE(bar.cancelButton()->backgroundImage(Button::State::Highlighted).image(), pressed);
    }

private:
    std::unique_ptr<TestContext> context_;
};

QTEST_MAIN(TestKitWidgets)
#include "tst_kit_widgets.moc"
