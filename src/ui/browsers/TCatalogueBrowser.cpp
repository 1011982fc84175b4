/*
 * Shows the vehicle catalogue as a chain of choices: a type fills the model combo, a model fills
 * the livery list, and a livery fills the information pages and the miniature. User choices enter
 * through widget signals, while ShowTextureInCatalogue, SelectTexture and ShowVehicleInCatalogue
 * walk the same chain from code. Both routes share m_images, whose order must match the combo's
 * rows, and m_texturesTag, the last chosen livery row. Steps end with choiceChanged, so listeners
 * read the selection back through Texture and ModelIndex. The archival filter is kept in the
 * settings state and mirrored by an action and a check box.
 */
#include "ui/browsers/TCatalogueBrowser.h"

#include "ui/browsers/TfrmSearch.h"
#include "ui/common/TLanguages.h"
#include "ui/common/TWrappingCheckBox.h"
#include "ui/browsers/TfrmTextureBase.h"

#include "ui/main/TListControls.h"
#include "ui/main/TPictures.h"
#include "ui/editor/TVehicleStrip.h"

#include "core/TData.h"
#include "core/TDesktop.h"
#include "core/TUtil.h"
#include "core/TVehicle.h"
#include "settings/TSettings.h"
#include "trainsets/TCatalogueView.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDrag>
#include <QFileInfo>
#include <QEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QStylePainter>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

const TCtl HideArchival = TCtl::chHideArchivalVehicles;
// Row height in pixels, shared by the open list and the closed field so that both draw a model
// alike; the combo itself is made 4 pixels taller, 51 in all, to leave room for its frame.
constexpr int ModelItemHeight = 47;

// One model item: its preloaded picture centred on the list, the name below it.
void drawModelItem(TUtil &util, QPainter &painter, const QWidget &combo, const QRect &rect, int index, const QString &text,
                   const std::vector<QImage> &images, const QPalette &palette, bool selected)
{
    // Painting is called from Qt's event handling, which exceptions must not pass through, so a
    // failure ends here as a log entry.
    try {
        painter.save();
        painter.setClipRect(rect);
        painter.fillRect(rect, selected ? palette.highlight() : palette.base());
        // The centre comes from the combo's width less a scroll bar, not from rect, so the open
        // list and the closed field use the same position. With a combo of 217 pixels and a scroll
        // bar of 17 the centre is 100, and a picture 60 wide starts at 70.
        const int centre = (combo.width() - combo.style()->pixelMetric(QStyle::PM_ScrollBarExtent)) / 2;
        // A row without a usable picture still gets its name drawn; the range check also covers a
        // row number that m_images does not reach.
        if (index >= 0 && index < int(images.size()) && !images[index].isNull()) {
            const QImage &image = images[index];
            painter.drawImage(QPoint(centre - image.width() / 2, rect.top()), image);
        }
        painter.setPen(selected ? palette.highlightedText().color() : palette.text().color());
        const int textWidth = painter.fontMetrics().horizontalAdvance(text);
        // The rectangle keeps the full row height but starts 15 pixels lower, so vertical centring
        // puts the text near the bottom: in a row of 47 its middle is about 15 + 23 = 38 pixels
        // down. The clip set above cuts what sticks out of the row.
        painter.drawText(QRect(centre - textWidth / 2, rect.top() + 15, rect.width(), rect.height()),
                         Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, text);
        painter.restore();
    } catch (...) {
        util.LogAdd(util.LabelStr(LOG_INTERNAL_ERROR));
    }
}

// Draws the rows of the open model list. It refers to the browser's picture vector instead of
// copying it, so a refill of that vector is seen at the next paint, and the vector must outlive
// the combo.
class TModelDelegate : public QStyledItemDelegate
{
public:
    TModelDelegate(TUtil &util, QComboBox *combo, const std::vector<QImage> &images)
        : QStyledItemDelegate(combo), m_util(util), m_combo(combo), m_images(images)
    {
    }

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        drawModelItem(m_util, *painter, *m_combo, option.rect, index.row(), index.data().toString(), m_images,
                      option.palette, option.state & QStyle::State_Selected);
    }

    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        // The height is fixed whatever the font or picture size; just the width is taken from the
        // standard delegate.
        return QSize(QStyledItemDelegate::sizeHint(option, index).width(), ModelItemHeight);
    }

private:
    TUtil &m_util;
    QComboBox *m_combo;
    const std::vector<QImage> &m_images;
};

// The closed combo shows the chosen model the way the list draws it.
class TModelCombo : public QComboBox
{
public:
    TModelCombo(TUtil &util, const std::vector<QImage> &images, QWidget *parent)
        : QComboBox(parent), m_util(util), m_images(images)
    {
        // A view does not take ownership of its delegate; it is deleted with the combo because the
        // combo is its parent.
        setItemDelegate(new TModelDelegate(util, this, images));
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QStylePainter painter(this);
        QStyleOptionComboBox option;
        initStyleOption(&option);
        // Text and icon are emptied so that the style contributes just the frame and the arrow;
        // the chosen model is then painted over the edit field by drawModelItem. With no current
        // index the field stays blank.
        option.currentText.clear();
        option.currentIcon = QIcon();
        painter.drawComplexControl(QStyle::CC_ComboBox, option);
        const QRect field = style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, this);
        if (currentIndex() >= 0)
            drawModelItem(m_util, painter, *this, QRect(field.left(), field.top(), field.width(), ModelItemHeight),
                          currentIndex(), currentText(), m_images, palette(), false);
    }

private:
    TUtil &m_util;
    const std::vector<QImage> &m_images;
};

QLabel *valueLabel(const char *name, QWidget *parent)
{
    auto *label = new QLabel(parent);
    label->setObjectName(QLatin1String(name));
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return label;
}

// The caption beside a value, named after it (lbVMaxCaption) so language files find it.
QLabel *captionOf(const QLabel *value, const QString &text)
{
    // The caption takes its parent and its name from the value, so the value label must already
    // have both when this is called.
    auto *label = new QLabel(text, value->parentWidget());
    label->setObjectName(value->objectName() + QStringLiteral("Caption"));
    return label;
}

} // namespace

// The actions come first because both panels copy their texts and enabled states while being
// built. The final synchronisation needs the check box that createTexturesPanel makes, so it has
// to stay after that call.
TCatalogueBrowser::TCatalogueBrowser(TSettings &settings, QWidget *owner) : QObject(owner), m_settings(settings)
{
    auto action = [owner](const char *name, const QString &text) {
        auto *a = new QAction(text, owner);
        a->setObjectName(QLatin1String(name));
        return a;
    };
    m_actHideArchivalVehices = action("actHideArchivalVehices", QStringLiteral("Ukryj archiwalne pojazdy"));
    m_actHideArchivalVehices->setCheckable(true);
    m_actCopyTextureName = action("actCopyTextureName", QStringLiteral("Skopiuj nazwę do schowka"));
    m_actOpenTexDir = action("actOpenTexDir", QStringLiteral("Otwórz folder zawierający"));
    m_actOpenDepo = action("actOpenDepo", QStringLiteral("Baza taboru"));
    m_actAddVehicle = action("actAddVehicle", QStringLiteral("Dodaj pojazd"));
    m_actAddVehicle->setEnabled(false); // the trainset editor enables and runs them
    m_actRemoveVehicle = action("actRemoveVehicle", QStringLiteral("Usuń pojazd"));
    m_actRemoveVehicle->setEnabled(false);

    createTexturesPanel(owner);
    createInfoPages(owner);

    // This listens to triggered, which setChecked does not emit. That lets syncHideArchival tick
    // the action from code without running the handler and writing the setting again.
    connect(m_actHideArchivalVehices, &QAction::triggered, this, &TCatalogueBrowser::actHideArchivalVehicesExecute);
    connect(m_actCopyTextureName, &QAction::triggered, this, &TCatalogueBrowser::actCopyTextureNameExecute);
    connect(m_actOpenTexDir, &QAction::triggered, this, &TCatalogueBrowser::actOpenTexDirExecute);
    connect(m_actOpenDepo, &QAction::triggered, this, &TCatalogueBrowser::actOpenDepoExecute);
    connect(&m_settings.State(), &TSettingsState::controlChanged, this, [this](TCtl id) {
        if (id == HideArchival)
            syncHideArchival();
    });
    syncHideArchival();
}

TCatalogueBrowser::~TCatalogueBrowser()
{
    // The windows show their findings here; they do not outlive the browser.
    delete m_search;
    delete m_textureBase;
}

void TCatalogueBrowser::createTexturesPanel(QWidget *owner)
{
    m_pnlTextures = new QWidget(owner);
    m_pnlTextures->setObjectName(QStringLiteral("pnlTextures"));
    auto *layout = new QVBoxLayout(m_pnlTextures);
    layout->setContentsMargins(2, 2, 2, 2);

    auto *pnlTypes = new QWidget(m_pnlTextures);
    pnlTypes->setObjectName(QStringLiteral("pnlTypes"));
    auto *typesLayout = new QHBoxLayout(pnlTypes);
    typesLayout->setContentsMargins(0, 0, 0, 0);
    m_cbTypes = new QComboBox(pnlTypes);
    m_cbTypes->setObjectName(QStringLiteral("cbTypes"));
    TListControls::DropDownRows(m_cbTypes, 16);
    // Items are added in the order of the TTyp values, so a combo index is also the type's number.
    // cbTypesChange and ShowTextureInCatalogue depend on this; sorting the items or inserting one
    // would show the wrong type.
    for (int t = 0; t < tyUNKNOWN; ++t)
        m_cbTypes->addItem(Types::caption(TTyp(t)));
    m_cbTypes->setCurrentIndex(-1);
    m_btnSearch = new QPushButton(pnlTypes);
    m_btnSearch->setObjectName(QStringLiteral("btnSearch"));
    {
        // The magnifier is drawn once in the normal and once in the disabled text colour, so it
        // follows the palette in both states of the button.
        QIcon glass(TPictures::Magnifier(16, m_btnSearch->palette().color(QPalette::Active, QPalette::ButtonText)));
        glass.addPixmap(TPictures::Magnifier(16, m_btnSearch->palette().color(QPalette::Disabled, QPalette::ButtonText)),
                        QIcon::Disabled);
        m_btnSearch->setIcon(glass);
    }
    m_btnSearch->setFixedWidth(28);
    m_btnSearch->setToolTip(QStringLiteral("Szukanie pojazdu"));
    typesLayout->addWidget(m_cbTypes, 1);
    typesLayout->addWidget(m_btnSearch);
    layout->addWidget(pnlTypes);

    // The panel is narrow: a longer caption wraps.
    m_chHideArchivalVehicles = new TWrappingCheckBox(m_actHideArchivalVehices->text(), m_pnlTextures);
    m_chHideArchivalVehicles->setObjectName(ControlName(HideArchival));
    layout->addWidget(m_chHideArchivalVehicles);

    // The combo keeps a reference to m_images, so cbTypesChange must replace the contents of that
    // same vector for the new pictures to appear.
    m_cbModels = new TModelCombo(m_util, m_images, m_pnlTextures);
    m_cbModels->setObjectName(QStringLiteral("cbModels"));
    m_cbModels->setFixedHeight(ModelItemHeight + 4);
    layout->addWidget(m_cbModels);

    m_lbTextures = new QListWidget(m_pnlTextures);
    m_lbTextures->setObjectName(QStringLiteral("lbTextures"));
    m_lbTextures->setToolTip(QStringLiteral("Kliknij dwukrotnie na liście aby podmienić teksturę."));
    m_lbTextures->setContextMenuPolicy(Qt::CustomContextMenu);
    // A few rows at the least: the list takes whatever height the panel has beyond that.
    m_lbTextures->setMinimumHeight(m_lbTextures->fontMetrics().lineSpacing() * 3 + 2 * m_lbTextures->frameWidth() + 4);
    layout->addWidget(m_lbTextures, 1);

    m_pmTextures = new QMenu(m_lbTextures);
    m_pmTextures->setObjectName(QStringLiteral("pmTextures"));
    // Menu items of their own, named as the menu knows them, each running its action.
    auto item = [this](QAction *a, const char *name) {
        QAction *mi = m_pmTextures->addAction(a->text());
        mi->setObjectName(QLatin1String(name));
        mi->setEnabled(a->isEnabled());
        connect(mi, &QAction::triggered, a, &QAction::trigger);
        // Passes later changes of the action on to the menu item; only the enabled state is
        // copied, so a changed text would not arrive. With mi as the context the connection ends
        // when the item is deleted.
        connect(a, &QAction::changed, mi, [a, mi] { mi->setEnabled(a->isEnabled()); });
        return mi;
    };
    m_miCopyTexture = item(m_actCopyTextureName, "miCopyTexture");
    m_miOpenTexDir = item(m_actOpenTexDir, "miOpenTexDir");
    m_pmTextures->addSeparator();
    item(m_actOpenDepo, "miDepo");
    connect(m_pmTextures, &QMenu::aboutToShow, this, &TCatalogueBrowser::pmTexturesPopup);

    auto *pnlMini = new QWidget(m_pnlTextures);
    pnlMini->setObjectName(QStringLiteral("pnlMini"));
    auto *miniLayout = new QHBoxLayout(pnlMini);
    miniLayout->setContentsMargins(0, 0, 0, 0);
    m_imMini = new QLabel(pnlMini);
    m_imMini->setObjectName(QStringLiteral("imMini"));
    m_imMini->setToolTip(
        QStringLiteral("Kliknij dwukrotnie lub przeciągnij i upuść miniaturkę aby użyć wybraną teksturę."));
    m_imMini->setAlignment(Qt::AlignCenter);
    m_imMini->setMinimumHeight(36);
    m_imMini->setCursor(Qt::PointingHandCursor);
    // A plain label has no signals for pressing, dragging or double clicking, so eventFilter picks
    // these out of its mouse events.
    m_imMini->installEventFilter(this);
    miniLayout->addWidget(m_imMini, 1);
    layout->addWidget(pnlMini);

    // Beside the picture it adds: the panel shares the page's height with the vehicle options.
    auto *add = new QPushButton(m_actAddVehicle->text(), pnlMini);
    add->setObjectName(QStringLiteral("btnAddVehicle"));
    add->setEnabled(m_actAddVehicle->isEnabled());
    connect(add, &QPushButton::clicked, m_actAddVehicle, &QAction::trigger);
    connect(m_actAddVehicle, &QAction::changed, add, [this, add] { add->setEnabled(m_actAddVehicle->isEnabled()); });
    miniLayout->addWidget(add, 0, Qt::AlignBottom);

    // The signal activated comes from the user's choice alone. Code that sets the index of either
    // combo must therefore call the fill steps itself, as ShowTextureInCatalogue does.
    connect(m_cbTypes, &QComboBox::activated, this, [this] { cbTypesChange(); });
    connect(m_btnSearch, &QPushButton::clicked, this, &TCatalogueBrowser::btnSearchClick);
    // A click toggles the box and then triggers the action, which toggles itself. Both end up
    // equal because syncHideArchival keeps them equal beforehand.
    connect(m_chHideArchivalVehicles, &QCheckBox::clicked, m_actHideArchivalVehices, &QAction::trigger);
    // The order matters: cbModelsClick refills the livery list, and cbModelsChange then restores
    // the former row in the new list.
    connect(m_cbModels, &QComboBox::activated, this, [this] {
        cbModelsClick();
        cbModelsChange();
    });
    connect(m_lbTextures, &QListWidget::itemClicked, this, [this] { lbTexturesClick(); });
    connect(m_lbTextures, &QListWidget::itemDoubleClicked, this, &TCatalogueBrowser::liveryDoubleClicked);
    connect(m_lbTextures, &QListWidget::currentRowChanged, this, [this] {
        // Keyboard moves choose a livery too; selections made in code run their own steps.
        if (m_lbTextures->hasFocus())
            lbTexturesClick();
    });
    connect(m_lbTextures, &QWidget::customContextMenuRequested, this, [this](const QPoint &pos) {
        m_pmTextures->popup(m_lbTextures->viewport()->mapToGlobal(pos));
    });
}

void TCatalogueBrowser::createInfoPages(QWidget *owner)
{
    m_pcVehicleInfo = new QTabWidget(owner);
    m_pcVehicleInfo->setObjectName(QStringLiteral("pcVehicleInfo"));

    auto *general = new QWidget(m_pcVehicleInfo);
    general->setObjectName(QStringLiteral("tsGeneralInfo"));
    auto *generalLayout = new QVBoxLayout(general);
    auto *form = new QFormLayout;
    // A long model path goes below its caption rather than widening the page.
    form->setRowWrapPolicy(QFormLayout::WrapLongRows);
    m_lbModelCaption = new QLabel(QStringLiteral("Model:"), general);
    m_lbModelCaption->setObjectName(QStringLiteral("lbModelCaption"));
    m_lbModel = valueLabel("lbModel", general);
    // Unlike the other values this one takes no mouse selection; a double click on it opens a
    // folder through eventFilter.
    m_lbModel->setTextInteractionFlags(Qt::NoTextInteraction);
    m_lbModel->setWordWrap(true);
    m_lbVMax = valueLabel("lbVMax", general);
    m_lbMass = valueLabel("lbMass", general);
    m_lbLength = valueLabel("lbLength", general);
    form->addRow(m_lbModelCaption, m_lbModel);
    form->addRow(captionOf(m_lbVMax, QStringLiteral("VMax [km/h]:")), m_lbVMax);
    form->addRow(captionOf(m_lbMass, QStringLiteral("Masa [t]:")), m_lbMass);
    form->addRow(captionOf(m_lbLength, QStringLiteral("Długość [m]:")), m_lbLength);
    generalLayout->addLayout(form);
    generalLayout->addStretch(1);
    auto *remove = new QPushButton(m_actRemoveVehicle->text(), general);
    remove->setObjectName(QStringLiteral("btnRemoveVehicle"));
    remove->setEnabled(m_actRemoveVehicle->isEnabled());
    connect(remove, &QPushButton::clicked, m_actRemoveVehicle, &QAction::trigger);
    connect(m_actRemoveVehicle, &QAction::changed, remove,
            [this, remove] { remove->setEnabled(m_actRemoveVehicle->isEnabled()); });
    generalLayout->addWidget(remove);
    m_pcVehicleInfo->addTab(general, QStringLiteral("Ogólne"));

    auto *about = new QWidget(m_pcVehicleInfo);
    about->setObjectName(QStringLiteral("tsAboutTex"));
    auto *aboutForm = new QFormLayout(about);
    // One line per row whatever the entry says: rows wrapping by the length of their texts would
    // make the options panel jump in height from one vehicle to the next. Long texts are cut at
    // the page's edge and show in full as their hints.
    aboutForm->setRowWrapPolicy(QFormLayout::DontWrapRows);
    m_lbTexPhoto = valueLabel("lbTexPhoto", about);
    m_lbTexRevision = valueLabel("lbTexRevision", about);
    m_lbTexStation = valueLabel("lbTexStation", about);
    m_lbTexOwner = valueLabel("lbTexOwner", about);
    m_lbTexAuthor = valueLabel("lbTexAuthor", about);
    m_lbTexWorks = valueLabel("lbTexWorks", about);
    // The Ignored policy keeps a long text's width out of the layout, so it cannot widen the page.
    for (QLabel *label : {m_lbTexPhoto, m_lbTexRevision, m_lbTexStation, m_lbTexOwner, m_lbTexAuthor, m_lbTexWorks})
        label->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    aboutForm->addRow(captionOf(m_lbTexPhoto, QStringLiteral("Zdjęcia:")), m_lbTexPhoto);
    aboutForm->addRow(captionOf(m_lbTexRevision, QStringLiteral("Data rew.:")), m_lbTexRevision);
    aboutForm->addRow(captionOf(m_lbTexStation, QStringLiteral("Stacja:")), m_lbTexStation);
    aboutForm->addRow(captionOf(m_lbTexOwner, QStringLiteral("Operator:")), m_lbTexOwner);
    aboutForm->addRow(captionOf(m_lbTexAuthor, QStringLiteral("Autor:")), m_lbTexAuthor);
    aboutForm->addRow(captionOf(m_lbTexWorks, QStringLiteral("Rewizja:")), m_lbTexWorks);
    m_pcVehicleInfo->addTab(about, QStringLiteral("O teksturze"));

    m_lbModel->installEventFilter(this);
    m_lbModelCaption->installEventFilter(this);
    // Each of them may be cut at the page's edge; like the station, it shows in full as its hint.
    for (QLabel *label : {m_lbTexPhoto, m_lbTexRevision, m_lbTexStation, m_lbTexOwner, m_lbTexAuthor, m_lbTexWorks})
        label->installEventFilter(this);
}

// Serves three groups of widgets: the miniature, the model label with its caption, and the values
// of the texture page. It swallows just the start of a drag and the double click on the miniature;
// other events go on to the label.
bool TCatalogueBrowser::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_imMini) {
        switch (event->type()) {
        // A left press arms the drag and the first move with that button held starts it. Release
        // and double click disarm it, so moving the mouse after a double click does not begin a
        // drag.
        case QEvent::MouseButtonPress:
            m_miniPressed = false;
            if (static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton)
                imMiniMouseDown();
            break;
        case QEvent::MouseMove:
            if (m_miniPressed && (static_cast<QMouseEvent *>(event)->buttons() & Qt::LeftButton)) {
                // Disarmed before the drag starts, because the drag runs until the drop and the
                // label may not receive the release that would otherwise clear the flag.
                m_miniPressed = false;
                startMiniDrag();
                return true;
            }
            break;
        case QEvent::MouseButtonRelease:
            m_miniPressed = false;
            break;
        case QEvent::MouseButtonDblClick:
            m_miniPressed = false;
            Q_EMIT liveryDoubleClicked();
            return true;
        default:
            break;
        }
    }
    if (event->type() == QEvent::MouseButtonDblClick && watched == m_lbModel) {
        // The path is taken from the hint, not from the visible text, which ShowVehicleInCatalogue
        // may have extended with a mark.
        if (!m_lbModel->text().isEmpty())
            m_util.Desktop().ExploreFolder(m_util.Path(m_lbModel->toolTip()));
    } else if (event->type() == QEvent::MouseButtonDblClick && watched == m_lbModelCaption) {
        // SelectedTypeChk is an optional callback; when it is not set, or gives an empty text, the
        // clipboard keeps its content.
        const QString typeChk = SelectedTypeChk ? SelectedTypeChk() : QString();
        if (!typeChk.isEmpty())
            QGuiApplication::clipboard()->setText(typeChk);
    } else if (event->type() == QEvent::Enter && watched->parent() == m_lbTexStation->parent()) {
        // Comparing parents matches all value labels of the texture page at once. The hint is
        // copied on entering, so it fits the text shown at that moment and the code that sets the
        // texts need not care about hints.
        if (auto *label = qobject_cast<QLabel *>(watched))
            label->setToolTip(label->text());
    }
    return QObject::eventFilter(watched, event);
}

bool TCatalogueBrowser::hideArchival() const { return m_settings.State().check(HideArchival); }

void TCatalogueBrowser::syncHideArchival()
{
    // The settings state is the source and both controls follow it. Setting them from code emits
    // neither clicked nor triggered, so no handler runs in return.
    const bool checked = hideArchival();
    m_chHideArchivalVehicles->setChecked(checked);
    m_actHideArchivalVehices->setChecked(checked);
}

// The chosen livery, or null without one. The item's stored number is used as an index into the
// catalogue's textures and is checked against its size.
TTexture *TCatalogueBrowser::Texture() const
{
    const QListWidgetItem *item = m_lbTextures->currentItem();
    // A list can have a current item that is not selected, for example one that just holds the
    // keyboard focus; that does not count as a choice.
    if (!item || !item->isSelected() || !TData::current())
        return nullptr;
    const int id = item->data(Qt::UserRole).toInt();
    const auto &textures = m_data.Textures;
    return id >= 0 && id < int(textures.size()) ? textures[id].get() : nullptr;
}

int TCatalogueBrowser::ModelIndex() const
{
    const TTexture *t = Texture();
    // The model is looked up in the livery by the name shown in the combo, so the result depends
    // on both choices; -1 stands for no livery.
    return t ? TCatalogueView::ModelIndex(*t, m_cbModels->currentText()) : -1;
}

QStringList TCatalogueBrowser::TypeItems() const
{
    QStringList items;
    for (int i = 0; i < m_cbTypes->count(); ++i)
        items << m_cbTypes->itemText(i);
    return items;
}

QStringList TCatalogueBrowser::ModelItems() const
{
    QStringList items;
    for (int i = 0; i < m_cbModels->count(); ++i)
        items << m_cbModels->itemText(i);
    return items;
}

QString TCatalogueBrowser::ModelName() const { return m_cbModels->currentIndex() >= 0 ? m_cbModels->currentText() : QString(); }

void TCatalogueBrowser::cbTypesChange()
{
    const auto &textures = m_data.Textures;
    const QStringList names = TCatalogueView::ModelNames(textures, m_cbTypes->currentIndex(), hideArchival());
    // The pictures are collected in a local list first. When a path is missing, the message is
    // shown and the method returns with the old models, pictures and liveries still in place and
    // matching each other.
    std::vector<QImage> images;
    images.reserve(names.size());
    for (const QString &name : names) {
        const QString path = TCatalogueView::ModelPicturePath(m_util.Context(), name);
        if (path.isEmpty()) {
            m_util.Desktop().ShowMessage(
                m_util.LabelStr(CAP_FILE_NOT_FOUND, m_util.Path(QStringLiteral("textures\\mini\\other.bmp"))));
            return;
        }
        images.push_back(picture(path));
    }
    // Pictures go in before the names, so that when row i is painted, image i already belongs to
    // it.
    m_images = std::move(images);
    m_cbModels->clear();
    m_cbModels->addItems(names);
    // Without models cbModelsClick would return at once, leaving the old liveries and telling
    // nobody, so the list is emptied and the change is announced here.
    if (names.isEmpty()) {
        m_lbTextures->clear();
        Q_EMIT choiceChanged();
        return;
    }
    m_cbModels->setCurrentIndex(0);
    cbModelsClick();
}

QImage TCatalogueBrowser::picture(const QString &path)
{
    const QFileInfo file(path);
    // Looking up a new path creates an empty entry, which the null time below sends to loading.
    // Later calls reuse the image while size and modification time stay the same. A file that does
    // not exist has no valid time, so it is tried again on each call and is found once it appears.
    TPicture &known = m_pictures[path];
    if (known.Size != file.size() || known.Modified != file.lastModified() || known.Modified.isNull()) {
        known.Modified = file.lastModified();
        known.Size = file.size();
        known.Image = QImage(path);
    }
    return known.Image;
}

void TCatalogueBrowser::cbModelsClick()
{
    if (m_cbModels->currentIndex() < 0)
        return;
    m_lbTextures->clear();
    for (const TTexture *t : TCatalogueView::Liveries(m_data.Textures, m_cbModels->currentText(), hideArchival())) {
        auto *item = new QListWidgetItem(t->Plik, m_lbTextures);
        // The stored ID leads Texture back from the list item to the catalogue entry; the visible
        // file name is not used for that.
        item->setData(Qt::UserRole, t->ID);
    }
    Q_EMIT choiceChanged();
}

void TCatalogueBrowser::cbModelsChange()
{
    // Chooses the same row again in the new model's list where the rule allows it. With row 3
    // remembered, a list of 5 liveries selects row 3, while a list of 3 has no such row and stays
    // without a choice.
    if (TCatalogueView::KeepsLiveryPosition(m_cbTypes->currentIndex(), m_cbModels->currentText())
        && m_texturesTag < m_lbTextures->count()) {
        m_lbTextures->setCurrentRow(m_texturesTag);
        lbTexturesClick();
    }
}

void TCatalogueBrowser::lbTexturesClick()
{
    const int row = m_lbTextures->currentRow();
    // The details are refreshed only when both a livery and its model are found; the remembered
    // row and the signal below are updated in either case, with -1 when no livery is chosen.
    if (TTexture *t = Texture()) {
        const int i = ModelIndex();
        if (i >= 0) {
            const TModel &model = t->Models[i];
            ShowPhysicsInfo(model.Fiz);
            ShowMiniPicture(model);
            ShowTextureInfo(*t, i);
        }
    }
    m_texturesTag = Texture() ? row : -1;
    Q_EMIT choiceChanged();
}

void TCatalogueBrowser::ShowPhysicsInfo(const TPhysics *Fiz)
{
    const auto text = TCatalogueView::PhysicsText(Fiz);
    m_lbMass->setText(text.Mass);
    m_lbLength->setText(text.Length);
    m_lbVMax->setText(text.VMax);
}

void TCatalogueBrowser::ShowTextureInfo(const TTexture &T, int i)
{
    const auto text = TCatalogueView::TextureText(T, i);
    m_lbTexOwner->setText(text.Owner);
    m_lbTexStation->setText(text.Station);
    m_lbTexRevision->setText(text.Revision);
    m_lbTexWorks->setText(text.Works);
    m_lbTexAuthor->setText(text.Author);
    m_lbTexPhoto->setText(text.Photos);
    m_lbModel->setText(text.Model);
    // An empty model text leaves the former hint in place; the double click in eventFilter checks
    // the text before it uses the hint.
    if (!text.Model.isEmpty())
        m_lbModel->setToolTip(text.ModelHint);
}

QString TCatalogueBrowser::ShowMiniPicture(const TModel &model)
{
    const QString path = TCatalogueView::MiniPath(m_util.Context(), model);
    // An empty path clears the miniature, so the picture of the vehicle shown before does not
    // stay.
    m_imMini->setPixmap(path.isEmpty() ? QPixmap() : QPixmap(path));
    return path;
}

void TCatalogueBrowser::ShowTextureInCatalogue(TTexture *T, int i)
{
    if (!T)
        return;
    // Setting the index does not emit activated, so cbTypesChange is called by hand. An unknown
    // type selects nothing, since the combo has no entry for it.
    m_cbTypes->setCurrentIndex(T->Typ == tyUNKNOWN ? -1 : int(T->Typ));
    cbTypesChange();
    // An index outside the livery's models counts as no model: the combo is deselected, the
    // physics are shown from null and the texture text is asked for index -1.
    const TModel *model = i >= 0 && i < int(T->Models.size()) ? &T->Models[i] : nullptr;
    // MatchFixedString compares without regard to letter case, so a name spelt with other capitals
    // still finds its model.
    m_cbModels->setCurrentIndex(model ? m_cbModels->findText(model->Mini, Qt::MatchFixedString) : -1);
    // A model the combo does not offer (an archival one while those are hidden) must not leave the
    // liveries of the model shown before.
    if (m_cbModels->currentIndex() < 0)
        m_lbTextures->clear();
    cbModelsClick();
    ShowPhysicsInfo(model ? model->Fiz : nullptr);
    ShowTextureInfo(*T, model ? i : -1);
}

void TCatalogueBrowser::SelectTexture(TTexture *Tex, int ModelID)
{
    if (!Tex)
        return;
    ShowTextureInCatalogue(Tex, ModelID);
    // Refilling the list has dropped the selection, so the livery is found again by its exact file
    // name, the first one if several match. Without a match the selection is cleared, and
    // lbTexturesClick then records -1.
    const auto found = m_lbTextures->findItems(Tex->Plik, Qt::MatchExactly | Qt::MatchCaseSensitive);
    m_lbTextures->setCurrentItem(found.isEmpty() ? nullptr : found.constFirst());
    lbTexturesClick();
}

void TCatalogueBrowser::ShowVehicleInCatalogue(const TVehicle &vehicle)
{
    const auto target = TCatalogueView::VehicleTarget(m_data.Textures, vehicle);
    if (!target.Act)
        return;
    // Repainting is held back while the list is cleared and refilled. The early return has to stay
    // above this line, or the list would remain frozen.
    m_lbTextures->setUpdatesEnabled(false);
    // A vehicle outside the catalogue has no physics and so no load kinds; those of the vehicle
    // shown before must not be offered for it.
    m_loadKinds = target.Loads;
    if (!target.Texture) {
        m_cbTypes->setCurrentIndex(-1);
        m_cbModels->clear();
        m_images.clear();
        m_lbTextures->clear();
    } else if (!target.Exact) {
        ShowTextureInCatalogue(target.Texture, target.ModelID);
    } else {
        // With an exact target the livery is also selected, which the branch above leaves out.
        ShowTextureInCatalogue(target.Texture, target.ModelID);
        // The mark is appended after ShowTextureInCatalogue, because that call writes the label
        // anew and would remove it.
        if (target.Mismatch)
            m_lbModel->setText(m_lbModel->text() + QStringLiteral(" (!)"));
        const auto found = m_lbTextures->findItems(target.Livery, Qt::MatchExactly | Qt::MatchCaseSensitive);
        if (!found.isEmpty())
            m_lbTextures->setCurrentItem(found.constFirst());
    }
    m_lbTextures->setUpdatesEnabled(true);
    // Sent after the lists are complete, so that a listener asking for the current choice gets the
    // new vehicle's.
    Q_EMIT loadKindsChanged(m_loadKinds);
    Q_EMIT choiceChanged();
}

void TCatalogueBrowser::actHideArchivalVehicesExecute()
{
    // The action has toggled itself; the settings control and the box follow it.
    m_settings.State().setCheck(HideArchival, m_actHideArchivalVehices->isChecked());
    // cbTypesChange applies the filter to the models. If it stops early over a missing picture,
    // the call after it still refills the liveries of the current model under the new setting.
    cbTypesChange();
    cbModelsClick();
    // Rebuilding the lists loses the selected livery; this optional callback gives its owner the
    // chance to show the vehicle again.
    if (OnReselectVehicle)
        OnReselectVehicle();
}

void TCatalogueBrowser::actCopyTextureNameExecute()
{
    if (const QListWidgetItem *item = m_lbTextures->currentItem(); item && item->isSelected())
        QGuiApplication::clipboard()->setText(item->text());
}

void TCatalogueBrowser::actOpenTexDirExecute()
{
    if (const TTexture *t = Texture())
        m_util.Desktop().ExploreFolder(m_util.Path(QStringLiteral("dynamic\\") + t->Dir));
}

void TCatalogueBrowser::pmTexturesPopup()
{
    // Copying the name and opening the folder need a livery, so their items are hidden without
    // one; the item for the vehicle base stays.
    const bool chosen = Texture() != nullptr;
    m_miCopyTexture->setVisible(chosen);
    m_miOpenTexDir->setVisible(chosen);
}

void TCatalogueBrowser::imMiniMouseDown() { m_miniPressed = true; }

void TCatalogueBrowser::startMiniDrag()
{
    auto *drag = new QDrag(m_imMini);
    drag->setMimeData(TVehicleStrip::DragData(TEditorRules::dsMini, 0));
    if (!m_imMini->pixmap().isNull())
        drag->setPixmap(m_imMini->pixmap());
    // This call returns when the drag has ended, by a drop or by cancelling.
    drag->exec(Qt::CopyAction | Qt::MoveAction);
}

namespace {

void showAgain(QWidget *window)
{
    // A minimised window would stay minimised after show, so it is restored by showNormal; raising
    // and activating then bring a window that was already open to the front.
    if (window->isMinimized())
        window->showNormal();
    else
        window->show();
    window->raise();
    window->activateWindow();
}

} // namespace

TfrmSearch *TCatalogueBrowser::SearchWindow() const { return m_search; }

TfrmTextureBase *TCatalogueBrowser::TextureBaseWindow() const { return m_textureBase; }

void TCatalogueBrowser::btnSearchClick()
{
    // The window is made at the first request and reused afterwards, so it is translated once, at
    // creation. For Polish the texts set in the code are kept.
    if (!m_search) {
        m_search = new TfrmSearch(m_data, *this, m_pnlTextures->window());
        if (m_util.Lang != QLatin1String("pl"))
            TLanguages::TranslateWindow(m_util, m_search, m_util.Lang);
    }
    showAgain(m_search);
}

void TCatalogueBrowser::actOpenDepoExecute()
{
    if (!m_textureBase) {
        m_textureBase = new TfrmTextureBase(m_util, m_data, *this, m_pnlTextures->window());
        // This window takes its language file's texts whatever the language, Polish too.
        TLanguages::TranslateWindow(m_util, m_textureBase, m_util.Lang);
    }
    showAgain(m_textureBase);
}
