// The windows' layouts hold their texts: in Polish and with every fixed text 40 % longer (as the
// other languages' files make them), at the smallest main window and at the common sizes, nothing
// is cut, nothing overlaps, and every window's minimum fits the smallest main window.
#include "LayoutCheck.h"
#include "MainWindowFixture.h"

#include "ui/browsers/TfrmSearch.h"
#include "ui/browsers/TfrmTextureBase.h"
#include "ui/editor/TfrmRules.h"
#include "ui/editor/TfrmTexRandomizer.h"
#include "ui/main/TMain.h"
#include "ui/main/TfrmAbout.h"
#include "ui/main/TfrmUpdater.h"
#include "ui/settings/TfrmKeyboard.h"
#include "ui/settings/TfrmSettingsAdv.h"
#include "ui/settings/TfrmUART.h"

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QApplication>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include <memory>

namespace {

// Labels showing figures and names from the data, which may elide them.
const QStringList kDataLabels = {
    QStringLiteral("lbTrainMass"), QStringLiteral("lbTrainLength"), QStringLiteral("lbCountVehicles"),
    QStringLiteral("lbTrainBrutto"), QStringLiteral("lbTrack"), QStringLiteral("lbVersion"),
    // The livery's details on the page "O teksturze".
    QStringLiteral("lbTexPhoto"), QStringLiteral("lbTexRevision"), QStringLiteral("lbTexStation"),
    QStringLiteral("lbTexOwner"), QStringLiteral("lbTexAuthor"), QStringLiteral("lbTexWorks")};

// The pages of the main window other than the one shown, and the page it never shows.
QStringList otherPages(int page)
{
    QStringList pages = {QStringLiteral("tsStart"), QStringLiteral("tsMagazine"), QStringLiteral("tsSettings")};
    pages.removeAt(page);
    return pages << QStringLiteral("tsKeyboard");
}

QString report(const QStringList &faults) { return faults.join(QStringLiteral("\n  ")); }

// "demo_osobowy" shown with its first trainset selected, so that the strip and the summary show data.
bool selectTrainset(MainWindowFixture &f)
{
    if (!f.SelectNode(QStringLiteral("demo_osobowy")))
        return false;
    auto *list = f.Find<QListWidget>(QStringLiteral("lbTrains"));
    if (!list || list->count() == 0)
        return false;
    Gesture::ClickRow(list, 0);
    return f.Main->Train() != nullptr;
}

} // namespace

class TstLayoutFit : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void stretchedTexts_data();
    void stretchedTexts();
    void faultsAreFound();
    void mainWindowPages_data();
    void mainWindowPages();
    void otherWindows_data();
    void otherWindows();
    void cleanupTestCase() { m_shared.reset(); }

private:
    std::unique_ptr<MainWindowFixture> m_shared;
};

void TstLayoutFit::stretchedTexts_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("stretched");
    QTest::newRow("each word grows by its own letters")
        << QStringLiteral("Chłodziwo w temp. otoczenia") << QStringLiteral("ChłodziwoChło ww tempte. otoczeniaotoc");
    QTest::newRow("symbols and numbers stay") << QStringLiteral("« 12 ?") << QStringLiteral("« 12 ?");
    QTest::newRow("markup stays") << QStringLiteral("<b>Nowa</b>&nbsp;wersja") << QStringLiteral("<b>NowaNo</b>&nbsp;wersjawer");
}

void TstLayoutFit::stretchedTexts()
{
    QFETCH(QString, text);
    QFETCH(QString, stretched);
    QCOMPARE(LayoutCheck::Stretched(text, 0.4), stretched);
}

// The check itself finds what it is there for: a label squeezed by a fixed width, a caption cut by
// its holder, two boxes on one another.
void TstLayoutFit::faultsAreFound()
{
    QWidget window;
    window.resize(300, 200);
    auto *squeezed = new QLabel(QStringLiteral("Chłodziwo w temp. otoczenia"), &window);
    squeezed->setObjectName(QStringLiteral("lbSqueezed"));
    squeezed->setGeometry(0, 0, 40, 20);
    auto *holder = new QWidget(&window);
    holder->setGeometry(0, 40, 60, 30);
    auto *button = new QPushButton(QStringLiteral("OK"), holder);
    button->setObjectName(QStringLiteral("btnCut"));
    button->setGeometry(30, 0, button->sizeHint().width(), button->sizeHint().height());
    auto *first = new QCheckBox(QStringLiteral("A"), &window);
    first->setObjectName(QStringLiteral("chFirst"));
    first->setGeometry(0, 100, first->sizeHint().width(), first->sizeHint().height());
    auto *second = new QCheckBox(QStringLiteral("B"), &window);
    second->setObjectName(QStringLiteral("chSecond"));
    second->setGeometry(4, 104, second->sizeHint().width(), second->sizeHint().height());
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    const QStringList faults = LayoutCheck::Faults(&window);
    auto has = [&faults](const QString &start) {
        return std::any_of(faults.begin(), faults.end(), [&start](const QString &f) { return f.startsWith(start); });
    };
    QVERIFY2(has(QStringLiteral("lbSqueezed \"Chłodziwo w temp. otoczenia\": 40x20")), qPrintable(report(faults)));
    QVERIFY2(has(QStringLiteral("btnCut \"OK\" is cut by")), qPrintable(report(faults)));
    QVERIFY2(has(QStringLiteral("chFirst \"A\" overlaps chSecond")), qPrintable(report(faults)));
    // As data, the squeezed label may elide.
    QVERIFY(!LayoutCheck::Faults(&window, {QStringLiteral("lbSqueezed")}).join(u'\n').contains(QStringLiteral("lbSqueezed \"")));

    // Word-wrapped: too low for its lines, then narrower than a word.
    squeezed->setWordWrap(true);
    squeezed->setGeometry(0, 0, 120, 14);
    QVERIFY2(report(LayoutCheck::Faults(&window)).contains(QStringLiteral("14 px high")), qPrintable(report(LayoutCheck::Faults(&window))));
    squeezed->setGeometry(0, 0, 30, 200);
    QVERIFY2(report(LayoutCheck::Faults(&window)).contains(QStringLiteral("a word needs")), qPrintable(report(LayoutCheck::Faults(&window))));
}

void TstLayoutFit::mainWindowPages_data()
{
    QTest::addColumn<double>("factor");
    QTest::newRow("Polish") << 0.0;
    QTest::newRow("40 % longer") << 0.4;
}

// Each page reached through its menu button, and each of its tabs, with a trainset shown, at the
// smallest size and the common ones.
void TstLayoutFit::mainWindowPages()
{
    QFETCH(double, factor);
    MainWindowFixture f;
    REQUIRE_FIXTURE(f);
    TMain &main = f.Show();
    QVERIFY(selectTrainset(f));
    LayoutCheck::StretchTexts(&main, factor, kDataLabels);

    const char *buttons[] = {"btnScenarios", "btnDepot", "btnSettings"};
    QStringList faults;
    for (const QSize size : {QSize(800, 666), QSize(884, 768), QSize(1280, 800)})
        for (int page = 0; page < 3; ++page) {
            QTest::mouseClick(f.Find<QToolButton>(QLatin1String(buttons[page])), Qt::LeftButton);
            const QString at = QStringLiteral("%1x%2 ").arg(size.width()).arg(size.height());
            for (const QString &fault : LayoutCheck::FaultsOnEveryPage(&main, size, kDataLabels, otherPages(page)))
                faults << at + fault;
        }
    QVERIFY2(faults.isEmpty(), qPrintable(report(faults)));
}

void TstLayoutFit::otherWindows_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<double>("factor");
    for (const char *window : {"frmSettingsAdv", "frmSearch", "frmTextureBase", "frmKeyboard", "frmRules", "frmAbout",
                               "frmTexRandomizer", "frmUpdater", "frmUART"}) {
        QTest::newRow(qPrintable(QLatin1String(window) + QStringLiteral(" Polish"))) << QString::fromLatin1(window) << 0.0;
        QTest::newRow(qPrintable(QLatin1String(window) + QStringLiteral(" 40 % longer"))) << QString::fromLatin1(window) << 0.4;
    }
}

// Each window at its minimum size.
void TstLayoutFit::otherWindows()
{
    QFETCH(QString, window);
    QFETCH(double, factor);
    // One main window for all of them: each window is made anew (the advanced settings window,
    // made with the main window, is stretched in its second row only).
    if (!m_shared) {
        m_shared = std::make_unique<MainWindowFixture>();
        REQUIRE_FIXTURE(*m_shared);
        m_shared->Show();
        QVERIFY(selectTrainset(*m_shared));
    }
    MainWindowFixture &f = *m_shared;
    TMain &main = *f.Main;

    std::unique_ptr<QWidget> owned;
    QWidget *shown = nullptr;
    if (window == QLatin1String("frmSettingsAdv"))
        shown = main.findChild<TfrmSettingsAdv *>(window);
    else if (window == QLatin1String("frmSearch"))
        owned = std::make_unique<TfrmSearch>(f.Data(), *main.Catalogue(), &main);
    else if (window == QLatin1String("frmTextureBase"))
        owned = std::make_unique<TfrmTextureBase>(f.Util(), f.Data(), *main.Catalogue(), &main);
    else if (window == QLatin1String("frmKeyboard"))
        owned = std::make_unique<TfrmKeyboard>();
    else if (window == QLatin1String("frmRules"))
        owned = std::make_unique<TfrmRules>(f.Util(), f.Data(), *main.Catalogue());
    else if (window == QLatin1String("frmAbout"))
        owned = std::make_unique<TfrmAbout>(QStringLiteral("1.2.3"), &main);
    else if (window == QLatin1String("frmTexRandomizer"))
        owned = std::make_unique<TfrmTexRandomizer>(f.Util(), f.Data(), *main.Catalogue(), &main);
    else if (window == QLatin1String("frmUpdater")) {
        auto updater = std::make_unique<TfrmUpdater>(f.Util(), main.Settings());
        updater->SetProgressVisible(true);
        owned = std::move(updater);
    } else if (window == QLatin1String("frmUART"))
        owned = std::make_unique<TfrmUART>(main.Settings(), &main);
    if (owned)
        shown = owned.get();
    QVERIFY(shown);
    shown->show();
    QVERIFY(QTest::qWaitForWindowExposed(shown));

    LayoutCheck::StretchTexts(shown, factor, kDataLabels);
    const QStringList faults = LayoutCheck::FaultsOnEveryPage(shown, QSize(), kDataLabels);
    QVERIFY2(faults.isEmpty(), qPrintable(report(faults)));
    shown->close();
}

QTEST_MAIN(TstLayoutFit)
#include "tst_layout_fit.moc"
