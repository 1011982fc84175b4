// What the desktop shows around the program's own texts: Qt's dialog buttons in the program's
// language, and the vehicle type list dropping down with 16 rows.
#include "MainWindowFixture.h"
#include "ui/main/TMain.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QInputDialog>
#include <QPushButton>
#include <QTest>

class TstDesktopTexts : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void qtDialogButtonsFollowTheLanguage_data();
    void qtDialogButtonsFollowTheLanguage();
    void typeListShowsSixteenRows();
};

void TstDesktopTexts::qtDialogButtonsFollowTheLanguage_data()
{
    QTest::addColumn<QByteArray>("ownFile");
    QTest::addColumn<QString>("cancel");
    QTest::newRow("Polish, the program's own language") << QByteArray() << QStringLiteral("Anuluj");
    QTest::newRow("Polish saved") << QByteArray("lang=pl\r\n") << QStringLiteral("Anuluj");
    QTest::newRow("English") << QByteArray("lang=en\r\n") << QStringLiteral("Cancel");
    QTest::newRow("Czech, coded cz") << QByteArray("lang=cz\r\n") << QStringLiteral("Zrušit");
}

void TstDesktopTexts::qtDialogButtonsFollowTheLanguage()
{
    QFETCH(QByteArray, ownFile);
    QFETCH(QString, cancel);
    MainWindowFixture f;
    REQUIRE_FIXTURE(f);
    if (!ownFile.isEmpty())
        QVERIFY(f.Write(QStringLiteral("peronik/peronik.ini"), ownFile));
    TMain &main = f.Show();
    // An input box as "Numer wagonu:" opens it.
    QInputDialog dialog(&main);
    dialog.setLabelText(QStringLiteral("Numer wagonu:"));
    dialog.show();
    auto *buttons = dialog.findChild<QDialogButtonBox *>();
    QVERIFY(buttons && buttons->button(QDialogButtonBox::Cancel));
    QCOMPARE(buttons->button(QDialogButtonBox::Cancel)->text().remove(u'&'), cancel);
    dialog.reject();
}

void TstDesktopTexts::typeListShowsSixteenRows()
{
    MainWindowFixture f;
    REQUIRE_FIXTURE(f);
    TMain &main = f.Show();
    main.ShowPage(1);
    auto *types = f.Find<QComboBox>(QStringLiteral("cbTypes"));
    QVERIFY(types);
    QVERIFY2(types->count() > 16, qPrintable(QString::number(types->count())));
    types->setCurrentIndex(0);
    types->showPopup();
    QAbstractItemView *view = types->view();
    QTRY_VERIFY(view->isVisible());
    // The last row fully in view is the 16th; the others are scrolled to.
    const QModelIndex last = view->indexAt(QPoint(4, view->viewport()->height() - 2));
    QCOMPARE(last.row(), 15);
    QVERIFY(view->visualRect(view->model()->index(16, 0)).top() >= view->viewport()->height());
    types->hidePopup();
}

QTEST_MAIN(TstDesktopTexts)
#include "tst_desktop_texts.moc"
