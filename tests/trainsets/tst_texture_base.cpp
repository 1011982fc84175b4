/*
 * Checks how a catalogue of vehicle textures becomes a list of types, a grid of models and a grid
 * of liveries, and how filters and sorting change them. TCatalogue loads the fixture catalogue
 * afresh where a test needs it. A mini name taken from a model row is the key for asking for its
 * liveries, and the same filters go into both calls. The sorting tests mostly use rows built by
 * hand, so their order does not hang on the fixture. Most other expected values do, and must
 * change together with it.
 */
#include "LogicAccess.h"
#include "TestSupport.h"

#include "trainsets/TTextureBase.h"

#include <QTest>

// Lets QTest::addColumn and QFETCH carry the filters inside a QVariant. It has to stand at global
// scope, outside the unnamed namespace.
Q_DECLARE_METATYPE(TTextureBase::TFilters)

namespace {

using TFilters = TTextureBase::TFilters;

// Livery rows point to the textures held in Data, so a TCatalogue must outlive the rows taken from
// it.
struct TCatalogue
{
    // Util is built from the fixture folder first; the body can then use its context to fill Data.
    TCatalogue() : Util(FixturePath(QStringLiteral("trainsets/catalogue_search"))) { TDataLoader::LoadData(Util.Context(), Data); }
    // The picture names are gathered anew for each call. Without a sort argument column 0 is
    // passed, the one that holds the row number.
    std::vector<TTextureBase::TLivery> Liveries(const QString &mini, const TFilters &filters = {}, int sort = 0)
    {
        TTextureBase::TPictureNames pictures(Util.Context());
        return TTextureBase::Liveries(pictures, Data.Textures, mini, filters, sort);
    }
    TUtil Util;
    TData Data;
};

// Takes one cell from each row so that a whole column can be compared at once; c must be a valid
// index in every row. The overload below does the same for livery rows.
QStringList column(const QList<QStringList> &rows, int c)
{
    QStringList result;
    for (const QStringList &row : rows)
        result << row[c];
    return result;
}

QStringList column(const std::vector<TTextureBase::TLivery> &rows, int c)
{
    QStringList result;
    for (const auto &row : rows)
        result << row.Cells[c];
    return result;
}

// A livery row with the given texts in the columns named; the others empty.
TTextureBase::TLivery row(int number, const QHash<int, QString> &cells)
{
    TTextureBase::TLivery r;
    // value() gives an empty string for a column not named, so each row has the full number of
    // cells and can be sorted by any column.
    for (int c = 0; c < TTextureBase::LiveryColumnCount; ++c)
        r.Cells << cells.value(c);
    // Set after the loop, so it wins over a text given for column 0. The dot is part of the text,
    // as in rows made by Liveries, and takes part in sorting.
    r.Cells[0] = QString::number(number) + QLatin1Char('.');
    return r;
}

} // namespace

class TestTextureBase : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void typeItems();
    void modelRows_data();
    void modelRows();
    void liveryCells();
    void filters_data();
    void filters();
    void sortTextNumbers();
    void sortTiesAndCase();
    void sortRevisionAsText();
};

void TestTextureBase::typeItems()
{
    const QStringList captions = TTextureBase::TypeCaptions();
    // Items run from 0 to 28; the rows of modelRows_data() and filters_data() use these positions
    // as their type.
    QCOMPARE(captions.size(), 29);
    QCOMPARE(captions.first(), QStringLiteral("Elektrowozy"));
    QCOMPARE(captions[27], QStringLiteral("Ciężarówki"));
    QCOMPARE(captions.last(), QStringLiteral("Inne"));
    QVERIFY(!captions.contains(QStringLiteral("Ludzie")) && !captions.contains(QStringLiteral("Prototypy")));
    // Turns a position in the caption list into a vehicle type.
    QCOMPARE(TTextureBase::TypeOfItem(12), tyI);
    QCOMPARE(TTextureBase::TypeOfItem(28), tyINNE);
    // A header for each cell of a livery row, or captions and cells would drift apart.
    QCOMPARE(TTextureBase::LiveryHeaders().size(), TTextureBase::LiveryColumnCount);
    QCOMPARE(TTextureBase::LiveryHeaders()[7], QStringLiteral("Data rewizji"));
    QCOMPARE(TTextureBase::ModelHeaders(), (QStringList{"Lp.", "Kategoria", "Ścieżka dostępu"}));
}

void TestTextureBase::modelRows_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QList<QStringList>>("expected");
    QTest::newRow("a mini name once whatever its case; the first entry's directory")
        << 0
        << QList<QStringList>{{"1.", "ET22_799", "PKP\\ET22"}, {"2.", "ET22_1001", "PKP\\ET22"},
                              {"3.", "ET22_zuraw", "PKP\\ET22"}};
    // EN57_ra_b is the second model of its texture entry, yet gets a row of its own next to the
    // first.
    QTest::newRow("every model of every part of a unit")
        << 4
        << QList<QStringList>{{"1.", "EN57_ra", "EZT\\EN57"}, {"2.", "EN57_ra_b", "EZT\\EN57"},
                              {"3.", "EN57_s", "EZT\\EN57"}, {"4.", "EN57_rb", "EZT\\EN57"}};
    QTest::newRow("Wagony I") << 12 << QList<QStringList>{{"1.", "I_iglo", "wagony\\mix"}};
    QTest::newRow("Inne is the last item") << 28 << QList<QStringList>{{"1.", "kontener_mini", "inne\\kontener"}};
    QTest::newRow("a type without entries") << 2 << QList<QStringList>{};
}

void TestTextureBase::modelRows()
{
    QFETCH(int, type);
    QFETCH(QList<QStringList>, expected);
    TCatalogue c;
    // Default filters restrict nothing.
    QCOMPARE(TTextureBase::ModelRows(c.Data.Textures, type, {}), expected);
}

// Every column of a livery row; the picture column stays empty, the mini column names the picture
// that exists: the alternative one, else the main one, else none.
void TestTextureBase::liveryCells()
{
    TCatalogue c;
    // Asked for in lower case; the entry spells it ET22_799.
    auto rows = c.Liveries(QStringLiteral("et22_799"));
    QCOMPARE(int(rows.size()), 1);
    // The revision stays as written, "xx.05.2010", and is not turned into a date.
    QCOMPARE(rows[0].Cells, (QStringList{"1.", "et22-799", "ET22_799", "", "et22", "PKP Cargo",
                                         "Lokomotywownia Łódź Olechów", "xx.05.2010", "Jan Kowalski",
                                         "Paweł Żółtowski"}));
    // The row refers to the catalogue's own entry, not to a copy; Model is the index of the model
    // inside that entry.
    QCOMPARE(rows[0].Texture, c.Data.Textures[5].get());
    QCOMPARE(rows[0].Model, 0);

    // A mini name matched whatever its case, and whatever the type; the picture found ignoring case.
    rows = c.Liveries(QStringLiteral("ET22_1001"));
    QCOMPARE(column(rows, TTextureBase::tcTexture), (QStringList{"et22-1001", "et22-szary"}));
    QCOMPARE(column(rows, TTextureBase::tcMini), (QStringList{"ET22_1001", "et22_1001"}));
    // A livery without an operator is still listed, with an empty cell. The filter row for an
    // empty operator finds this same livery.
    QCOMPARE(column(rows, TTextureBase::tcOperator), (QStringList{"PKP Intercity", ""}));

    rows = c.Liveries(QStringLiteral("E_eaos"));
    // Both liveries belong to the model E_eaos, but the second shows its alternative picture
    // E_eaos_2.
    QCOMPARE(column(rows, TTextureBase::tcMini), (QStringList{"E_eaos", "E_eaos_2"}));
    // No picture exists for this one: the livery is listed and only its mini cell is empty.
    QCOMPARE(column(c.Liveries(QStringLiteral("SM42_zolta")), TTextureBase::tcMini), QStringList{""});

    // The second model of an entry gives a row of its own under its own mini name.
    rows = c.Liveries(QStringLiteral("EN57_ra_b"));
    QCOMPARE(int(rows.size()), 1);
    QCOMPARE(rows[0].Model, 1);
    QVERIFY(c.Liveries(QString()).empty()); // the placeholder's empty mini name lists nothing
}

void TestTextureBase::filters_data()
{
    QTest::addColumn<TFilters>("filters");
    QTest::addColumn<int>("type");
    QTest::addColumn<QStringList>("models");
    QTest::addColumn<QStringList>("liveries"); // of the first model row
    // Starts from default filters and lets the given function switch some on. A filter left alone
    // is off, which differs from one set to an empty text.
    auto f = [](auto set) {
        TFilters filters;
        set(filters);
        return filters;
    };
    QTest::newRow("none") << TFilters{} << 0 << QStringList{"ET22_799", "ET22_1001", "ET22_zuraw"}
                          << QStringList{"et22-799"};
    // The model row takes its spelling from the first livery that passes: ET22_1001 without
    // filters, but et22_1001 here, where only et22-szary is left.
    QTest::newRow("texture name") << f([](TFilters &x) { x.TexName = "SZARY"; }) << 0 << QStringList{"et22_1001"}
                                  << QStringList{"et22-szary"};
    QTest::newRow("alternative mini name") << f([](TFilters &x) { x.Mini = "799"; }) << 0
                                           << QStringList{"ET22_799"} << QStringList{"et22-799"};
    QTest::newRow("model contains") << f([](TFilters &x) { x.Model = "en57r"; }) << 4
                                    << QStringList{"EN57_ra", "EN57_ra_b", "EN57_rb"} << QStringList{"en57-1001ra"};
    QTest::newRow("operator equals, any case") << f([](TFilters &x) { x.Operator = "pkp cargo"; }) << 0
                                               << QStringList{"ET22_799"} << QStringList{"et22-799"};
    // Set to an empty text, the operator filter is on and compares for equality, so only liveries
    // with an empty operator pass.
    QTest::newRow("operator, empty: liveries without one") << f([](TFilters &x) { x.Operator = ""; }) << 0
                                                           << QStringList{"et22_1001"} << QStringList{"et22-szary"};
    QTest::newRow("station without diacritics") << f([](TFilters &x) { x.Station = "lodz"; }) << 1
                                                << QStringList{"SM42_zolta"} << QStringList{"sm42-żółta"};
    QTest::newRow("revision from: year alone and no date left out")
        << f([](TFilters &x) { x.RevStart = QDate(2010, 1, 1); }) << 0
        << QStringList{"ET22_799", "ET22_1001", "ET22_zuraw"} << QStringList{"et22-799"};
    QTest::newRow("revision to: day zero kept") << f([](TFilters &x) { x.RevEnd = QDate(2009, 12, 31); }) << 0
                                                << QStringList{"et22_1001"} << QStringList{"et22-szary"};
    // The revision of et22-799 is "xx.05.2010". It must pass a range made of 1 May 2010 alone, so
    // an unknown day has to fit the first of the month.
    QTest::newRow("revision range, both days included")
        << f([](TFilters &x) { x.RevStart = x.RevEnd = QDate(2010, 5, 1); }) << 0 << QStringList{"ET22_799"}
        << QStringList{"et22-799"};
    QTest::newRow("author") << f([](TFilters &x) { x.Author = "NOWAK"; }) << 4
                            << QStringList{"EN57_ra", "EN57_ra_b", "EN57_s", "EN57_rb"} << QStringList{"en57-1001ra"};
    // Finds "Paweł Żółtowski". The letter ł has no Unicode decomposition, so stripping accents
    // after normalizing would not make it an l; it needs a replacement of its own.
    QTest::newRow("photo author") << f([](TFilters &x) { x.Photos = "zoltowski"; }) << 0 << QStringList{"ET22_799"}
                                  << QStringList{"et22-799"};
    // QString::contains() is true for an empty text, so this case needs its own check. With no
    // model row left, filters() does not ask for liveries.
    QTest::newRow("empty text is contained in nothing") << f([](TFilters &x) { x.TexName = ""; }) << 0
                                                        << QStringList{} << QStringList{};
    QTest::newRow("empty photo author is contained in nothing") << f([](TFilters &x) { x.Photos = ""; }) << 8
                                                                << QStringList{} << QStringList{};
    // eaos-1, revised 10.10.2010, passes both filters; eaos-2, revised 31.12.2009, falls to the
    // start date.
    QTest::newRow("every checked filter must pass")
        << f([](TFilters &x) {
               x.Operator = "PKP Cargo";
               x.RevStart = QDate(2010, 5, 2);
           })
        << 8 << QStringList{"E_eaos"} << QStringList{"eaos-1"};
}

// Filters narrow the model grid and, with the same rules, the liveries of the chosen model.
void TestTextureBase::filters()
{
    QFETCH(TFilters, filters);
    QFETCH(int, type);
    QFETCH(QStringList, models);
    QFETCH(QStringList, liveries);
    TCatalogue c;
    const QList<QStringList> rows = TTextureBase::ModelRows(c.Data.Textures, type, filters);
    QCOMPARE(column(rows, 1), models);
    // An empty grid has no first row to read. Cell 1 is the mini name, which leads from the model
    // grid to its liveries.
    if (!rows.isEmpty())
        QCOMPARE(column(c.Liveries(rows[0][1], filters), TTextureBase::tcTexture), liveries);
    // Numbers are given after filtering, so they run from 1 without gaps.
    for (int i = 0; i < rows.size(); ++i)
        QCOMPARE(rows[i][0], QString::number(i + 1) + QLatin1Char('.'));
}

// The number column is compared as text: twelve rows come out as the former 1, 10, 11, 12, 2, …
// and are numbered from 1 again.
void TestTextureBase::sortTextNumbers()
{
    std::vector<TTextureBase::TLivery> rows;
    // The texture name keeps the starting number, so the order can still be read once the rows are
    // renumbered.
    for (int i = 1; i <= 12; ++i)
        rows.push_back(row(i, {{TTextureBase::tcTexture, QStringLiteral("t%1").arg(i)}}));
    // "1." comes before "10." because the dot sorts before the digit 0, and "12." comes before
    // "2." because its first character is smaller.
    TTextureBase::Sort(rows, TTextureBase::tcNumber);
    QCOMPARE(column(rows, TTextureBase::tcTexture),
             (QStringList{"t1", "t10", "t11", "t12", "t2", "t3", "t4", "t5", "t6", "t7", "t8", "t9"}));
    QCOMPARE(column(rows, TTextureBase::tcNumber),
             (QStringList{"1.", "2.", "3.", "4.", "5.", "6.", "7.", "8.", "9.", "10.", "11.", "12."}));
}

// Letter case does not order; rows equal in the column go by their other texts, the former number
// first (as text), and every cell moves with its row.
void TestTextureBase::sortTiesAndCase()
{
    using T = TTextureBase;
    std::vector<T::TLivery> rows = {
        row(1, {{T::tcTexture, "a"}, {T::tcOperator, "pkp"}, {T::tcAuthor, "x"}}),
        row(2, {{T::tcTexture, "b"}, {T::tcOperator, "Koleje"}, {T::tcAuthor, "y"}}),
        row(3, {{T::tcTexture, "c"}, {T::tcOperator, "PKP"}, {T::tcAuthor, "z"}}),
        row(4, {{T::tcTexture, "d"}, {T::tcOperator, "arriva"}}),
    };
    // Seven more rows that tie with "pkp" and "PKP" and take the numbers past 9, where text order
    // and number order part.
    for (int i = 5; i <= 11; ++i)
        rows.push_back(row(i, {{T::tcTexture, QStringLiteral("e%1").arg(i)}, {T::tcOperator, "PKP"}}));
    // After arriva and Koleje come the PKP rows by former number as text: 1., 10., 11., 3., 5. to
    // 9., which gives a, e10, e11, c, e5 to e9.
    T::Sort(rows, T::tcOperator);
    QCOMPARE(column(rows, T::tcTexture),
             (QStringList{"d", "b", "a", "e10", "e11", "c", "e5", "e6", "e7", "e8", "e9"}));
    // The authors have to follow their rows: x belongs to a, y to b and z to c.
    QCOMPARE(column(rows, T::tcAuthor), (QStringList{"", "y", "x", "", "", "z", "", "", "", "", ""}));
    QCOMPARE(rows.front().Cells[T::tcNumber], QStringLiteral("1."));
    QCOMPARE(rows.back().Cells[T::tcNumber], QStringLiteral("11."));

    // Sorting again by the same column reorders the ties by their new numbers.
    T::Sort(rows, T::tcOperator);
    // The first sort left e8 and e9 as 10. and 11., and a as 3. As text "10." and "11." come
    // before "3.", so e8 and e9 now lead the ties. Sorting twice is therefore not the same as
    // sorting once.
    QCOMPARE(column(rows, T::tcTexture),
             (QStringList{"d", "b", "e8", "e9", "a", "e10", "e11", "c", "e5", "e6", "e7"}));

    // Letters ignoring case.
    std::vector<T::TLivery> names = {row(1, {{T::tcTexture, "b"}}), row(2, {{T::tcTexture, "C"}}),
                                     row(3, {{T::tcTexture, "A"}})};
    // By character code "C" would come before "b".
    T::Sort(names, T::tcTexture);
    QCOMPARE(column(names, T::tcTexture), (QStringList{"A", "b", "C"}));
}

void TestTextureBase::sortRevisionAsText()
{
    using T = TTextureBase;
    std::vector<T::TLivery> rows = {row(1, {{T::tcRevision, "31.12.2009"}}), row(2, {{T::tcRevision, "01.05.2010"}}),
                                    row(3, {{T::tcRevision, "15.06.2008"}}), row(4, {{T::tcRevision, "xx.05.2010"}}),
                                    row(5, {{T::tcRevision, "2008"}})};
    // No dates are compared: 2010 comes out before 2008, the bare year falls between "15" and
    // "31", and "xx" follows the digits.
    T::Sort(rows, T::tcRevision);
    QCOMPARE(column(rows, T::tcRevision),
             (QStringList{"01.05.2010", "15.06.2008", "2008", "31.12.2009", "xx.05.2010"}));

    // Over the catalogue: the livery grid of a model sorted by a column from the start.
    TCatalogue c;
    // The sort column can also be handed to Liveries, which then returns the rows already ordered.
    const auto liveries = c.Liveries(QStringLiteral("E_eaos"), {}, T::tcRevision);
    QCOMPARE(column(liveries, T::tcTexture), (QStringList{"eaos-1", "eaos-2"}));
    // As text "10.10.2010" precedes "31.12.2009", although it is the later date.
    QCOMPARE(column(liveries, T::tcRevision), (QStringList{"10.10.2010", "31.12.2009"}));
}

QTEST_GUILESS_MAIN(TestTextureBase)
#include "tst_texture_base.moc"
