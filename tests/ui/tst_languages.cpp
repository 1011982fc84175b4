// Translations applied to windows: what each property of a language file's window line changes, an
// error in a section, the main window's language switch and start-up, and an auxiliary window made
// under another language.
#include "MainWindowFixture.h"

#include "TestSupport.h"
#include "core/TError.h"
#include "core/TUtil.h"
#include "ui/common/TLanguages.h"
#include "ui/main/TMain.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// A small window with one widget of each kind a language file addresses.
class TTestForm : public QDialog
{
public:
    TTestForm()
    {
        // The object name is what a language file's section header refers to, here "[frmTest]".
        setObjectName(QStringLiteral("frmTest"));
        setWindowTitle(QStringLiteral("Próba"));
        auto *layout = new QVBoxLayout(this);
        add<QLabel>(layout, "lbName")->setText(QStringLiteral("Nazwa"));
        add<QPushButton>(layout, "btnGo")->setText(QStringLiteral("Jedź"));
        add<QLineEdit>(layout, "edName");
        auto *season = add<QComboBox>(layout, "cbSeason");
        season->addItems({QStringLiteral("Lato"), QStringLiteral("Jesień"), QStringLiteral("Zima")});
        // A filled combo box selects entry 0 by itself. Choosing 1 lets properties() notice a
        // selection lost when the items are replaced.
        season->setCurrentIndex(1);
        add<QListWidget>(layout, "lbList")->addItems({QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")});
        auto *group = add<QGroupBox>(layout, "rgKind");
        group->setTitle(QStringLiteral("Rodzaj"));
        auto *inGroup = new QVBoxLayout(group);
        // The radio buttons get no names: a language file reaches them through the group's
        // Items.Text, one text for each button in order.
        for (const char *text : {"Jeden", "Dwa", "Trzy"})
            inGroup->addWidget(new QRadioButton(QString::fromUtf8(text), group));
        auto *tabs = add<QTabWidget>(layout, "pcPages");
        auto *page = new QWidget;
        // The tab's caption is addressed by the name of its page, not by that of the tab widget.
        page->setObjectName(QStringLiteral("tsFirst"));
        tabs->addTab(page, QStringLiteral("Pierwsza"));
        // An action is no widget and has no place in the layout; being a child of the form is what
        // lets findChild() reach it.
        auto *action = new QAction(QStringLiteral("Uruchom"), this);
        action->setObjectName(QStringLiteral("actRun"));
        addAction(action);
    }

    // Gives null for an unknown name or another type; the tests dereference the result directly.
    template <typename T> T *Get(const char *name) const { return findChild<T *>(QLatin1String(name)); }

private:
    // Names each widget with the component name used in the language files and places it below the
    // previous one.
    template <typename T> T *add(QVBoxLayout *layout, const char *name)
    {
        auto *widget = new T(this);
        widget->setObjectName(QLatin1String(name));
        layout->addWidget(widget);
        return widget;
    }
};

QStringList itemsOf(const QComboBox *combo)
{
    QStringList items;
    for (int i = 0; i < combo->count(); ++i)
        items << combo->itemText(i);
    return items;
}

QStringList itemsOf(const QListWidget *list)
{
    QStringList items;
    for (int i = 0; i < list->count(); ++i)
        items << list->item(i)->text();
    return items;
}

// Puts the UTF-8 byte-order mark in front, as the shipped language files have it.
QByteArray utf8File(const QString &text) { return "\xEF\xBB\xBF" + text.toUtf8(); }

// Skips hidden windows, so a result means that the window is open; null when there is none.
QWidget *topLevel(const QString &name)
{
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w->objectName() == name && w->isVisible())
            return w;
    return nullptr;
}

} // namespace

// The first two tests apply a file straight to the small form, with a TUtil working in a temporary
// folder. The others drive the real main window through the fixture: the ini and language files
// are written first, then Show() starts the window, and gestures or clicks do the rest. Errors
// show up in two ways: ChangeLanguage() throws TError to a direct caller, while in the running
// program the message lands in the fixture's Desktop.Messages.
class TestLanguagesUi : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void properties();
    void missingPropertyStopsTheSection();
    void mainWindowSwitch();
    void mainWindowAtStart_data();
    void mainWindowAtStart();
    void errorInMainSectionIsASettingsFault();
    void auxiliaryWindowMadeUnderAnotherLanguage();
};

void TestLanguagesUi::properties()
{
    QTemporaryDir dir;
    TUtil util(dir.path());
    const QString file = QDir(dir.path()).filePath(QStringLiteral("peronik/lang-en.txt"));
    // The first line after a section header is the window title as a whole, even with "=" in it;
    // the lines after it are component, property and value. "|" separates list items. Some lines
    // are there to have no effect: the button's Items.Text and Font, and the component "nobody",
    // which the form lacks.
    QVERIFY(WriteBytes(file, utf8File(QStringLiteral("[labels]\r\nCAP_NO=No\r\n\r\n"
                                                     "[frmTest]\r\nTrial = form\r\n"
                                                     "LBNAME.Caption=Name\r\n"
                                                     "btnGo.Caption=Go\r\n"
                                                     "btnGo.Hint=Drive off\r\n"
                                                     "btnGo.Items.Text=a|b\r\n"
                                                     "btnGo.Font=Arial\r\n"
                                                     "edName.Text=Velmora\r\n"
                                                     "edName.Hint=Type a name\r\n"
                                                     "cbSeason.Items.Text=Summer|Autumn|Winter\r\n"
                                                     "lbList.Items.Text=x|y\r\n"
                                                     "rgKind.Caption=Kind\r\n"
                                                     "rgKind.Items.Text=One|Two|Three\r\n"
                                                     "tsFirst.Caption=First\r\n"
                                                     "actRun.Caption=Run\r\n"
                                                     "actRun.Hint=Runs it\r\n"
                                                     "nobody.Caption=?\r\n"))));
    util.FillLangLabels();

    TTestForm form;
    // The call must come through without an exception although the file names an unknown component
    // and properties the button holds no text for.
    TLanguages::ChangeLanguage(util, &form, QStringLiteral("en"));
    QCOMPARE(util.LabelStr(CAP_NO), QStringLiteral("No"));
    QCOMPARE(form.windowTitle(), QStringLiteral("Trial = form"));
    QCOMPARE(form.Get<QLabel>("lbName")->text(), QStringLiteral("Name")); // names compared without case
    auto *go = form.Get<QPushButton>("btnGo");
    QCOMPARE(go->text(), QStringLiteral("Go"));
    QCOMPARE(go->toolTip(), QStringLiteral("Drive off"));
    QCOMPARE(form.Get<QLineEdit>("edName")->text(), QStringLiteral("Velmora"));
    QCOMPARE(form.Get<QLineEdit>("edName")->toolTip(), QStringLiteral("Type a name"));
    auto *season = form.Get<QComboBox>("cbSeason");
    QCOMPARE(itemsOf(season), (QStringList{"Summer", "Autumn", "Winter"}));
    // The texts were replaced but the choice stays by position: entry 1 was "Jesień" and is now
    // "Autumn".
    QCOMPARE(season->currentIndex(), 1);
    // The list held three items and the file gives two, so the old items must be dropped and not
    // just overwritten one by one.
    QCOMPARE(itemsOf(form.Get<QListWidget>("lbList")), (QStringList{"x", "y"}));
    auto *group = form.Get<QGroupBox>("rgKind");
    QCOMPARE(group->title(), QStringLiteral("Kind"));
    // findChildren() returns the buttons in the order they were added to the group, so the list
    // also checks which text went to which button.
    QStringList radios;
    for (const QRadioButton *radio : group->findChildren<QRadioButton *>())
        radios << radio->text();
    QCOMPARE(radios, (QStringList{"One", "Two", "Three"}));
    auto *tabs = form.Get<QTabWidget>("pcPages");
    QCOMPARE(tabs->tabText(0), QStringLiteral("First"));
    auto *run = form.Get<QAction>("actRun");
    QCOMPARE(run->text(), QStringLiteral("Run"));
    QCOMPARE(run->toolTip(), QStringLiteral("Runs it"));
    QCOMPARE(go->font(), QWidget().font()); // a property that holds no text stays as it is
}

void TestLanguagesUi::missingPropertyStopsTheSection()
{
    QTemporaryDir dir;
    TUtil util(dir.path());
    // A line edit has no caption, so the line for edName is the error. It stands between two good
    // lines to show how far the section gets.
    QVERIFY(WriteBytes(QDir(dir.path()).filePath(QStringLiteral("peronik/lang-hu.txt")),
                       utf8File(QStringLiteral("[frmTest]\r\nPróba HU\r\nlbName.Caption=Név\r\nedName.Caption=x\r\n"
                                               "btnGo.Caption=Indulás\r\n"))));
    TTestForm form;
    QVERIFY_THROWS_EXCEPTION(TError, TLanguages::ChangeLanguage(util, &form, QStringLiteral("hu")));
    // Lines take effect one after another and are not undone: the title and the label before the
    // bad line keep their Hungarian texts.
    QCOMPARE(form.windowTitle(), QStringLiteral("Próba HU"));
    QCOMPARE(form.Get<QLabel>("lbName")->text(), QStringLiteral("Név"));
    // The line for this button comes after the error and is never reached.
    QCOMPARE(form.Get<QPushButton>("btnGo")->text(), QStringLiteral("Jedź"));
}

// Picking EN in the top bar: the message table, the window's own texts and the lists of the settings
// pages change at once, the choices on those lists are kept.
void TestLanguagesUi::mainWindowSwitch()
{
    MainWindowFixture f;
    REQUIRE_FIXTURE(f);
    QVERIFY(f.Write(QStringLiteral("peronik/lang-en.txt"),
                    utf8File(QStringLiteral("[labels]\r\nCAP_NO=No\r\n\r\n[Main]\r\nPeronik – Velmora launcher\r\n"
                                            "btnStart.Hint=Start the simulation\r\n"
                                            "cbMouseScale.Items.Text=Standard|Low|High|Very high\r\n"))));
    TMain &main = f.Show();
    auto *scale = f.Find<QComboBox>(QStringLiteral("cbMouseScale"));
    const int chosen = 2;
    // Chosen before the language changes, so that the switch has a selection to keep: entry 2,
    // which reads "High" afterwards.
    QVERIFY(Gesture::Choose(scale, chosen));
    const QString polishTitle = main.windowTitle();
    // The title must differ beforehand, or the check after the switch would pass without any
    // change.
    QVERIFY(polishTitle != QStringLiteral("Peronik – Velmora launcher"));

    // Entry 1 of the list is English, as the "en" in Lang confirms below.
    QVERIFY(Gesture::Choose(f.Find<QComboBox>(QStringLiteral("cbLang")), 1));
    QCOMPARE(main.windowTitle(), QStringLiteral("Peronik – Velmora launcher"));
    QCOMPARE(f.StartButton()->toolTip(), QStringLiteral("Start the simulation"));
    QCOMPARE(f.Util().LabelStr(CAP_NO), QStringLiteral("No"));
    QCOMPARE(f.Util().Lang, QStringLiteral("en"));
    QCOMPARE(itemsOf(scale), (QStringList{"Standard", "Low", "High", "Very high"}));
    QCOMPARE(scale->currentIndex(), chosen);
    // An error while the section is applied would have left a message here.
    QVERIFY(f.Desktop.Messages.isEmpty());
}

void TestLanguagesUi::mainWindowAtStart_data()
{
    QTest::addColumn<QString>("lang");
    QTest::addColumn<bool>("translated");
    QTest::newRow("English kept from the last run") << "en" << true;
    // The Polish file exists in this row too and holds the same foreign texts, so they would be
    // visible if it were applied.
    QTest::newRow("Polish at start applies no file") << "pl" << false;
}

void TestLanguagesUi::mainWindowAtStart()
{
    QFETCH(QString, lang);
    QFETCH(bool, translated);
    MainWindowFixture f;
    REQUIRE_FIXTURE(f);
    // The language is set before the window is made, as if kept from an earlier run; nothing is
    // picked from the list in this test.
    QVERIFY(f.Write(QStringLiteral("peronik/peronik.ini"), "lang=" + lang.toLatin1() + "\r\n"));
    QVERIFY(f.Write(QStringLiteral("peronik/lang-") + lang + QStringLiteral(".txt"),
                    utf8File(QStringLiteral("[Main]\r\nTranslated\r\nbtnAbout.Caption=About\r\n"))));
    TMain &main = f.Show();
    // Compares two truth values, so one line checks that the title is translated for "en" and that
    // it is not for "pl".
    QCOMPARE(main.windowTitle() == QStringLiteral("Translated"), translated);
    QCOMPARE(f.Find<QPushButton>(QStringLiteral("btnAbout"))->text(),
             translated ? QStringLiteral("About") : QStringLiteral("O Peroniku"));
}

void TestLanguagesUi::errorInMainSectionIsASettingsFault()
{
    MainWindowFixture f;
    REQUIRE_FIXTURE(f);
    QVERIFY(f.Write(QStringLiteral("peronik/peronik.ini"), "lang=en\r\n"));
    // A combo box has no caption, so this line fails after the title has been applied.
    QVERIFY(f.Write(QStringLiteral("peronik/lang-en.txt"),
                    utf8File(QStringLiteral("[Main]\r\nTranslated\r\ncbLang.Caption=x\r\n"))));
    // The fault must not stop the start: Show() returns and the error arrives as one message.
    f.Show();
    QCOMPARE(f.Desktop.Messages.size(), 1);
    // Only the first ten characters of the label are compared; what follows may vary, and the next
    // line looks there for the component at fault.
    QVERIFY(f.Desktop.Messages.first().startsWith(f.Util().LabelStr(CAP_LOAD_SETTINGS_FAULT).left(10)));
    QVERIFY(f.Desktop.Messages.first().contains(QStringLiteral("cbLang")));
}

// The keyboard picture window made while the interface speaks English: translated when made; a bad
// line is shown to the user and the window opens translated up to that line.
void TestLanguagesUi::auxiliaryWindowMadeUnderAnotherLanguage()
{
    MainWindowFixture f;
    REQUIRE_FIXTURE(f);
    QVERIFY(f.Write(QStringLiteral("rx18_input-keyboard.ini"), "hornlow a // Syrena niska\r\n"));
    QVERIFY(f.Write(QStringLiteral("peronik/peronik.ini"), "lang=en\r\n"));
    // The group box has no Text property, so the third line is the error: the title and the Ctrl
    // button come before it, the Shift button after it. There is no "[Main]" section, which is not
    // an error for the main window.
    QVERIFY(f.Write(QStringLiteral("peronik/lang-en.txt"),
                    utf8File(QStringLiteral("[frmKeyboard]\r\nKeyboard view\r\nbtnKeyCTRL.Caption=Control\r\n"
                                            "gbCombinations.Text=x\r\nbtnKeySHIFT.Caption=Shift key\r\n"))));
    f.Show();
    // No message yet, so the one counted at the end comes from opening the keyboard window.
    QVERIFY(f.Desktop.Messages.isEmpty());
    QTest::mouseClick(f.Find<QToolButton>(QStringLiteral("btnSettings")), Qt::LeftButton);
    auto *pages = f.Find<QTabWidget>(QStringLiteral("pcSettings"));
    QTabBar *bar = pages->tabBar();
    // The tab is found by its page's name and then clicked at the centre of its rectangle, so the
    // test does not depend on the order of the tabs.
    const int control = pages->indexOf(f.Find<QWidget>(QStringLiteral("tsControl")));
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(control).center());
    QTest::mouseClick(f.Find<QPushButton>(QStringLiteral("btnKeyboardView")), Qt::LeftButton);

    QWidget *window = topLevel(QStringLiteral("frmKeyboard"));
    QVERIFY(window);
    QCOMPARE(window->windowTitle(), QStringLiteral("Keyboard view"));
    QCOMPARE(window->findChild<QPushButton *>(QStringLiteral("btnKeyCTRL"))->text(), QStringLiteral("Control"));
    // Still the window's own caption and not "Shift key", since the section stopped at the line
    // before.
    QCOMPARE(window->findChild<QPushButton *>(QStringLiteral("btnKeySHIFT"))->text(), QStringLiteral("Shift"));
    QCOMPARE(f.Desktop.Messages.size(), 1);
    QVERIFY(f.Desktop.Messages.first().contains(QStringLiteral("gbCombinations")));
    // A top-level window would otherwise stay open after the test, where topLevel() could find it.
    window->close();
}

QTEST_MAIN(TestLanguagesUi)
#include "tst_languages.moc"
