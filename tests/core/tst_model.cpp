#include "core/TData.h"
#include "core/TLabels.h"
#include "core/TUtil.h"

#include <QTest>

class TestModel : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void freshStoreHoldsPlaceholder();
};

void TestModel::freshStoreHoldsPlaceholder()
{
    TData data;
    QCOMPARE(int(data.Textures.size()), 1);
    QCOMPARE(data.Textures[0]->ID, 0);
    QCOMPARE(data.Textures[0]->Typ, tyUNKNOWN);
}

QTEST_GUILESS_MAIN(TestModel)
#include "tst_model.moc"
