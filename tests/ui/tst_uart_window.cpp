// The UART window over an installation of the test's own: its layout, filling from rx18.ini and the
// remembered line, saving with "Zapisz i zamknij" and closing without saving.
#include "MainWindowFixture.h"
#include "core/TUtil.h"
#include "settings/TSettings.h"
#include "ui/settings/TfrmUART.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <memory>

namespace {

// A click on the box's indicator: a stretched box takes no clicks right of its caption.
void clickBox(QCheckBox *box) { QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(6, box->height() / 2)); }

// Replaces an edit's text as a user does: select all, then type.
void retype(QLineEdit *edit, const QString &text)
{
    edit->setFocus();
    // Ctrl+A and Delete empty the edit first; typing alone would insert at the cursor, so "5 6"
    // entered over "1" would leave both values in the text.
    QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(edit, Qt::Key_Delete);
    QTest::keyClicks(edit, text);
}

// Picks lines by prefix, so "uart", "uarttune", "uartdebug" and "uartfeature" come back together
// while "pause yes" drops out. The match is case-sensitive and file order is kept, so a comparison
// with the result also checks which line stands before which.
QStringList uartLines(const QStringList &lines)
{
    QStringList found;
    for (const QString &line : lines)
        if (line.startsWith(QLatin1String("uart")))
            found << line;
    return found;
}

// Object names of the boxes inside the feature group; layout() walks them to check their parent
// and font.
const char *const kBoxes[] = {"chMainenable", "chScndenable", "chTrainenable", "chLocalenable", "chRadioVolume",
                              "chRadioChannel"};

} // namespace

// Each test works on three objects that build on one another: a fixture holding the installation
// on disk, the settings read from it, and the window editing those settings. A test writes
// rx18.ini, calls open(), acts on the widgets by object name and then reads the files back.
class TstUartWindow : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Qt Test calls this before each test function and again before each data row, so no row sees
    // files or settings left by another.
    void init();
    void cleanup();
    void captions_data();
    void captions();
    void layout();
    void filledFromFile();
    void switchedOffAndOnAgain();
    void typedValuesSaved();
    void tickedWithEmptyLineStaysOff();
    void execEndsWithTheButton();
    void closingDiscards_data();
    void closingDiscards();

private:
    // Reads the settings files and makes a window over them, shown as the main window shows it.
    TfrmUART &open();
    // Looks only inside m_window, so open() has to come first. The result is null when no child
    // has both that name and that type.
    template <typename T> T *find(const char *name) const { return m_window->findChild<T *>(QLatin1String(name)); }
    QCheckBox *box(const char *name) const { return find<QCheckBox>(name); }

    // Declared in order of dependence: the settings use the fixture's Util() and the window is
    // built over the settings. Members are destroyed in reverse, so keep this order when adding
    // one.
    std::unique_ptr<MainWindowFixture> m_f;
    std::unique_ptr<TSettings> m_settings;
    std::unique_ptr<TfrmUART> m_window;
};

void TstUartWindow::init()
{
    // Starts from an empty installation, so each test states for itself what rx18.ini holds.
    m_f = std::make_unique<MainWindowFixture>(MainWindowFixture::Installation::Empty);
    QVERIFY(m_f->Valid());
    m_settings = std::make_unique<TSettings>(m_f->Util());
    m_settings->SetUpdateChecker(nullptr);
    // A fixed pair of display modes gives the settings the same answer on each machine, whatever
    // screen it has.
    m_settings->State().setDisplayModeSource([] { return QList<QSize>{{1920, 1080}, {1280, 720}}; });
}

void TstUartWindow::cleanup()
{
    // The window goes first and the fixture last, since each was built from the next one in this
    // list.
    m_window.reset();
    m_settings.reset();
    m_f.reset();
}

// Can be called repeatedly within a test. A later call destroys the previous window, so a
// reference kept from an earlier call must not be used after it.
TfrmUART &TstUartWindow::open()
{
    m_window.reset();
    // Both reads are repeated on each call, so a second window is filled from what the first one
    // saved and not from values left in memory.
    m_settings->ReadOwnSettings(false);
    m_settings->ReadSettings();
    m_window = std::make_unique<TfrmUART>(*m_settings);
    m_window->show();
    return *m_window;
}

void TstUartWindow::captions_data()
{
    // The column names are keys: captions() fetches "name" with QFETCH and hands "caption" to
    // QTEST, so renaming one here means renaming it there.
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("caption");
    QTest::newRow("serial box") << "chUART" << "Komunikacja UART aktywna";
    QTest::newRow("line label") << "lbUART" << "UART:";
    QTest::newRow("help line") << "lbUARTHelp" << "Nazwa portu / nie zmieniać / częstotliwość wysyłania danych";
    QTest::newRow("tune label") << "lbUARTTune" << "UARTtune:";
    QTest::newRow("main") << "chMainenable" << "Nastawnik";
    QTest::newRow("scnd") << "chScndenable" << "Bocznik";
    QTest::newRow("train") << "chTrainenable" << "Hamulec";
    QTest::newRow("local") << "chLocalenable" << "Hamulec lokomotywy";
    QTest::newRow("radio volume") << "chRadioVolume" << "Głośność radia";
    QTest::newRow("radio channel") << "chRadioChannel" << "Kanał radia";
    QTest::newRow("debug") << "chUARTDebug" << "Wyświetlanie danych debugowania w konsoli";
    QTest::newRow("button") << "btnCloseAndSave" << "Zapisz i zamknij";
}

void TstUartWindow::captions()
{
    QFETCH(QString, name);
    open();
    // Searched as a plain QWidget because the rows mix check boxes, labels and a push button; the
    // casts below then choose where the text is read. For another kind of widget the text stays
    // empty and the comparison fails.
    QWidget *widget = m_window->findChild<QWidget *>(name);
    QVERIFY2(widget, qPrintable(name));
    QString text;
    if (auto *button = qobject_cast<QAbstractButton *>(widget))
        text = button->text();
    else if (auto *label = qobject_cast<QLabel *>(widget))
        text = label->text();
    QTEST(text, "caption");
}

void TstUartWindow::layout()
{
    TfrmUART &w = open();
    QCOMPARE(w.windowTitle(), QStringLiteral("UART"));
    QVERIFY(w.isModal());
    const QString size = QStringLiteral("%1 x %2").arg(w.width()).arg(w.height());
    QVERIFY2(w.width() <= 482 && w.height() <= 314, qPrintable(size));
    // The maximum size is bounded as well as the current one, so the user cannot stretch the
    // window past 482 x 314.
    QVERIFY(w.maximumWidth() <= 482 && w.maximumHeight() <= 314);
    const Qt::WindowFlags flags = w.windowFlags();
    QVERIFY(flags.testFlag(Qt::WindowSystemMenuHint));
    QVERIFY(flags.testFlag(Qt::WindowMinimizeButtonHint));
    QVERIFY(!flags.testFlag(Qt::WindowMaximizeButtonHint));
    QVERIFY(!flags.testFlag(Qt::WindowContextHelpButtonHint));

    QVERIFY(find<QLabel>("lbUART")->font().bold());
    QVERIFY(find<QLabel>("lbUARTTune")->font().bold());
    QVERIFY(find<QLabel>("lbUARTHelp")->font().italic());
    QVERIFY(!find<QLabel>("lbUARTHelp")->font().bold());
    auto *group = find<QGroupBox>("gbUARTFeature");
    QVERIFY(group);
    QCOMPARE(group->title(), QStringLiteral("UARTfeature:"));
    QVERIFY(group->font().bold());
    // Qt passes a parent's font on to its children, so the bold group title would make these boxes
    // bold too unless their own font says otherwise. The null test stands first, so a missing box
    // fails with its name instead of crashing.
    for (const char *name : kBoxes) {
        QVERIFY2(box(name) && box(name)->parentWidget() == group, name);
        QVERIFY2(!box(name)->font().bold(), name);
    }

    // Top to bottom in the stated order; the feature boxes in two rows of four and two.
    auto top = [&](const char *name) { return find<QWidget>(name)->mapTo(&w, QPoint(0, 0)).y(); };
    const char *order[] = {"chUART", "edUART", "lbUARTHelp", "edUARTTune", "gbUARTFeature", "chUARTDebug",
                           "btnCloseAndSave"};
    // Compares each widget with the one before it, hence the start at 1: the first pass asks that
    // chUART lies above edUART. The comparison is strict, so two widgets at the same height fail.
    for (std::size_t i = 1; i < std::size(order); ++i)
        QVERIFY2(top(order[i - 1]) < top(order[i]), order[i]);
    QCOMPARE(top("chScndenable"), top("chMainenable"));
    QCOMPARE(top("chLocalenable"), top("chMainenable"));
    QCOMPARE(top("chRadioChannel"), top("chRadioVolume"));
    QVERIFY(top("chRadioVolume") > top("chMainenable"));
    auto *button = find<QPushButton>("btnCloseAndSave");
    // Checks the button's right edge against three quarters of the window: at a width of 482 the
    // limit is 361, so the edge must lie at 362 or further.
    QVERIFY(button->mapTo(&w, QPoint(button->width(), 0)).x() > w.width() * 3 / 4);
}

void TstUartWindow::filledFromFile()
{
    // Here uartfeature has the positional form: four yes/no values for main, scnd, train and
    // local, in that order. It has no place for the two radio boxes, which are expected to be
    // disabled below.
    m_f->Write(QStringLiteral("rx18.ini"),
               "uart COM3 9600 0.05\r\nuarttune 10 20\r\nuartdebug yes\r\nuartfeature yes no yes no\r\n");
    open();
    QVERIFY(box("chUART")->isChecked());
    QCOMPARE(find<QLineEdit>("edUART")->text(), QStringLiteral("COM3 9600 0.05"));
    QCOMPARE(find<QLineEdit>("edUARTTune")->text(), QStringLiteral("10 20"));
    QVERIFY(box("chUARTDebug")->isChecked());
    QVERIFY(box("chMainenable")->isChecked());
    QVERIFY(!box("chScndenable")->isChecked());
    QVERIFY(box("chTrainenable")->isChecked());
    QVERIFY(!box("chLocalenable")->isChecked());
    QVERIFY(!box("chRadioVolume")->isEnabled());
    QVERIFY(!box("chRadioChannel")->isEnabled());
    QVERIFY(box("chMainenable")->isEnabled());

    // A disabled box takes no click.
    clickBox(box("chRadioVolume"));
    QVERIFY(!box("chRadioVolume")->isChecked());

    QTest::mouseClick(find<QPushButton>("btnCloseAndSave"), Qt::LeftButton);
    // Saving turns the positional values into names: "yes no yes no" becomes "main|train|". The
    // other three lines come back unchanged and in place.
    QCOMPARE(uartLines(m_f->Lines(QStringLiteral("rx18.ini"))),
             (QStringList{"uart COM3 9600 0.05", "uarttune 10 20", "uartdebug yes", "uartfeature main|train|"}));
}

void TstUartWindow::switchedOffAndOnAgain()
{
    m_f->Write(QStringLiteral("rx18.ini"), "pause yes\r\nuart COM3 9600 0.05\r\n");
    TfrmUART &w = open();
    clickBox(box("chUART"));
    QVERIFY(!box("chUART")->isChecked());
    QTest::mouseClick(find<QPushButton>("btnCloseAndSave"), Qt::LeftButton);
    QVERIFY(!w.isVisible());
    // The closed window is still owned by m_window, so its result can be read here, before the
    // next open() destroys it.
    QCOMPARE(w.result(), int(QDialog::Accepted));
    QVERIFY(uartLines(m_f->Lines(QStringLiteral("rx18.ini"))).isEmpty());
    // Switching off moves the line: it leaves rx18.ini and is kept under UART= in the launcher's
    // own file, ready to be restored.
    QVERIFY(m_f->Lines(QStringLiteral("peronik/peronik.ini")).contains(QStringLiteral("UART=COM3 9600 0.05")));

    open();
    QVERIFY(!box("chUART")->isChecked());
    // No uart line is left in rx18.ini, so this text can only come from the remembered one.
    QCOMPARE(find<QLineEdit>("edUART")->text(), QStringLiteral("COM3 9600 0.05"));
    clickBox(box("chUART"));
    QTest::mouseClick(find<QPushButton>("btnCloseAndSave"), Qt::LeftButton);
    // A line put back goes to the end of the file with tabs and a trailing comment, unlike a line
    // that was there all along and is changed in place.
    QCOMPARE(m_f->Lines(QStringLiteral("rx18.ini")).last(),
             QStringLiteral("uart COM3 9600 0.05\t\t\t\t//komunikacja uart"));
    for (const QString &line : m_f->Lines(QStringLiteral("peronik/peronik.ini")))
        QVERIFY2(!line.startsWith(QLatin1String("UART=")), qPrintable(line));
}

void TstUartWindow::typedValuesSaved()
{
    // Has the three other keys but no uart line, so the serial box starts unticked and its edit
    // empty. That is why edUART is typed into directly, while edUARTTune needs retype().
    m_f->Write(QStringLiteral("rx18.ini"), "uarttune 1\r\nuartdebug yes\r\nuartfeature main|\r\n");
    TfrmUART &w = open();
    clickBox(box("chUART"));
    QTest::keyClicks(find<QLineEdit>("edUART"), QStringLiteral("COM9 115200 0.1"));
    retype(find<QLineEdit>("edUARTTune"), QStringLiteral("5 6"));
    clickBox(box("chMainenable"));
    clickBox(box("chScndenable"));
    clickBox(box("chRadioChannel"));
    clickBox(box("chUARTDebug"));
    QTest::mouseClick(find<QPushButton>("btnCloseAndSave"), Qt::LeftButton);
    QCOMPARE(w.result(), int(QDialog::Accepted));
    // Existing keys keep their places and the new uart line follows them. The clicks untick main
    // and tick scnd and radiochannel, which turns "main|" into "scnd|radiochannel|".
    QCOMPARE(uartLines(m_f->Lines(QStringLiteral("rx18.ini"))),
             (QStringList{"uarttune 5 6", "uartdebug no", "uartfeature scnd|radiochannel|",
                          "uart COM9 115200 0.1\t\t\t\t//komunikacja uart"}));
    // With the line active in rx18.ini, nothing is left to remember.
    QVERIFY(m_settings->UART.isEmpty());
}

void TstUartWindow::tickedWithEmptyLineStaysOff()
{
    m_f->Write(QStringLiteral("rx18.ini"), "pause yes\r\n");
    open();
    clickBox(box("chUART"));
    // The tick itself is accepted; it is saving with an empty edUART that writes no uart line.
    QVERIFY(box("chUART")->isChecked());
    // Boxes for keys the file lacks change nothing in it.
    clickBox(box("chMainenable"));
    clickBox(box("chUARTDebug"));
    QTest::keyClicks(find<QLineEdit>("edUARTTune"), QStringLiteral("7"));
    QTest::mouseClick(find<QPushButton>("btnCloseAndSave"), Qt::LeftButton);
    QVERIFY(uartLines(m_f->Lines(QStringLiteral("rx18.ini"))).isEmpty());
    QVERIFY(m_f->Lines(QStringLiteral("rx18.ini")).contains(QStringLiteral("pause yes")));
}

void TstUartWindow::execEndsWithTheButton()
{
    m_f->Write(QStringLiteral("rx18.ini"), "uart COM3 9600 0.05\r\n");
    m_settings->ReadSettings();
    // Made here and not through open(), which would already show it; exec() does the showing. The
    // find() and box() helpers do not reach this window, so its children are looked up directly.
    TfrmUART w(*m_settings);
    // Queued before exec(), which blocks until the dialog closes: the zero timer fires once the
    // dialog's own event loop runs. Set after exec(), it would never get its turn.
    QTimer::singleShot(0, &w, [&w] {
        auto *line = w.findChild<QLineEdit *>(QStringLiteral("edUART"));
        retype(line, QStringLiteral("COM4 9600 0.05"));
        QTest::mouseClick(w.findChild<QPushButton *>(QStringLiteral("btnCloseAndSave")), Qt::LeftButton);
    });
    QCOMPARE(w.exec(), int(QDialog::Accepted));
    QCOMPARE(uartLines(m_f->Lines(QStringLiteral("rx18.ini"))), QStringList{"uart COM4 9600 0.05"});
}

void TstUartWindow::closingDiscards_data()
{
    QTest::addColumn<bool>("escape"); // else the title bar's close
    QTest::newRow("title bar") << false;
    QTest::newRow("Escape") << true;
}

void TstUartWindow::closingDiscards()
{
    QFETCH(bool, escape);
    const QByteArray file = "uart COM3 9600 0.05\r\nuarttune 1\r\nuartfeature main|\r\n";
    m_f->Write(QStringLiteral("rx18.ini"), file);
    TfrmUART &w = open();
    const QList<TParam> before = m_settings->Params;
    const QString remembered = m_settings->UART;
    // Read after open(), so a change made by merely opening the window would not be blamed on
    // closing it.
    const QByteArray launcherFile = m_f->Read(QStringLiteral("peronik/peronik.ini"));

    // One change of each kind, a box off, a box on and a text edited, so that a leak of any of
    // them into the settings or files would show.
    clickBox(box("chUART"));
    clickBox(box("chTrainenable"));
    QTest::keyClicks(find<QLineEdit>("edUARTTune"), QStringLiteral("99"));
    if (escape)
        QTest::keyClick(find<QLineEdit>("edUARTTune"), Qt::Key_Escape);
    else
        QVERIFY(w.close());
    QVERIFY(!w.isVisible());
    QCOMPARE(w.result(), int(QDialog::Rejected));
    // Compares the full content and not just the uart lines, so even a rewrite that changes only
    // spacing would fail.
    QCOMPARE(m_f->Read(QStringLiteral("rx18.ini")), file);
    QCOMPARE(m_f->Read(QStringLiteral("peronik/peronik.ini")), launcherFile);
    QCOMPARE(m_settings->UART, remembered);
    // Sizes are compared first, and a failed QCOMPARE leaves the function, so the loop cannot
    // index past the end of a shortened list.
    QCOMPARE(m_settings->Params.size(), before.size());
    for (qsizetype i = 0; i < before.size(); ++i) {
        QCOMPARE(m_settings->Params[i].Name, before[i].Name);
        QCOMPARE(m_settings->Params[i].Value, before[i].Value);
    }
}

QTEST_MAIN(TstUartWindow)
#include "tst_uart_window.moc"
