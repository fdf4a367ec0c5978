#include "About.h"

#include "Editors.h"
#include "QuodraConfig.h"
#include "TamoCopyright.h"
#include "TamoPlacement.h"
#include "TamoSettings.h"
#include "TamoSystem.h"

#include <QGroupBox>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>
#include <QSvgRenderer>

namespace {

constexpr int DesignedWidth = 572, DesignedHeight = 350;
// The gap kept to the dialog's right edge, as the labels' layout has it.
constexpr int RightMargin = 8;

QLabel *MakeLabel(QWidget *aParent, const char *aName, int aLeft, int aTop, const QString &aText = {})
{
    auto *label = new QLabel(aText, aParent);
    label->setObjectName(QString::fromLatin1(aName));
    label->move(aLeft, aTop);
    label->setAttribute(Qt::WA_TranslucentBackground);
    return label;
}

// A picture label showing an SVG drawn at the label's size.
QLabel *MakePicture(QWidget *aParent, const char *aName, const QString &aSvg, const QRect &aGeometry)
{
    auto *picture = new QLabel(aParent);
    picture->setObjectName(QString::fromLatin1(aName));
    picture->setGeometry(aGeometry);
    const qreal ratio = aParent->devicePixelRatioF();
    QPixmap pixmap(aGeometry.size() * ratio);
    pixmap.fill(Qt::transparent);
    QSvgRenderer renderer(aSvg);
    QPainter painter(&pixmap);
    renderer.render(&painter);
    painter.end();
    pixmap.setDevicePixelRatio(ratio);
    picture->setPixmap(pixmap);
    return picture;
}

// Sizes are given as character heights in pixels at 96 dpi.
QFont PixelFont(const QFont &aBase, int aPixels, bool aBold = false, bool aItalic = false)
{
    QFont font = aBase;
    font.setPixelSize(aPixels);
    font.setBold(aBold);
    font.setItalic(aItalic);
    return font;
}

} // namespace

TAboutForm::TAboutForm(Tamo::SettingsStore *aIniSettings, QWidget *aParent)
    : QDialog(aParent), FIniSettings(aIniSettings)
{
    setObjectName(QStringLiteral("AboutForm"));
    setWindowTitle(QStringLiteral("O aplikaci..."));
    // Only the close box: without the customise hint the window system adds its
    // default buttons (minimise, maximise) to the title bar.
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint |
                   Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFixedSize(DesignedWidth, DesignedHeight);
    const QFont base = UiFontOr(QStringLiteral("Segoe UI"), 9);
    setFont(base);

    MakePicture(this, "Image1", QStringLiteral(":/icons/about_side.svg"), QRect(0, 0, 180, 350));

    LabMainTitle = MakeLabel(this, "LabMainTitle", 192, 8);
    LabMainTitle->setFont(PixelFont(base, 15, true));
    LabMainTitle->setStyleSheet(QStringLiteral("color: rgb(0, 185, 224);"));

    MakePicture(this, "Image2", QStringLiteral(":/icons/about_info.svg"), QRect(531, 8, 32, 32));
    FOperatingSystem = [] {
        return Tamo::OperatingSystemText();
    };

    MakeLabel(this, "Label10", 192, 64, QStringLiteral("Verze aplikace:"));
    LabVerzeAplikace = MakeLabel(this, "LabVerzeAplikace", 304, 64);
    MakeLabel(this, "Label13", 192, 96, QStringLiteral("Operační systém:"));
    LabOperacniSystem = MakeLabel(this, "LabOperacniSystem", 304, 96);
    LabOperacniSystem->setWordWrap(true);
    LabOperacniSystem->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    auto *group = new QGroupBox(QStringLiteral("Registrace"), this);
    group->setObjectName(QStringLiteral("cxGroupBox1"));
    group->setGeometry(192, 120, 372, 97);
    MakeLabel(group, "Label4", 8, 16, QStringLiteral("Jméno:"));
    LabJmeno = MakeLabel(group, "LabJmeno", 112, 16);
    MakeLabel(group, "Label6", 8, 32, QStringLiteral("Společnost:"));
    LabSpolecnost = MakeLabel(group, "LabSpolecnost", 112, 32);
    for (QLabel *value : {LabJmeno, LabSpolecnost}) {
        value->setFont(PixelFont(base, 12, true));
        value->setStyleSheet(QStringLiteral("color: rgb(0, 185, 224);"));
        value->setMinimumWidth(250);
    }
    group->setVisible(false); // kept hidden; nothing shows it
    cxGroupBox1 = group;

    LabCopyright = MakeLabel(this, "LabCopyright", 192, 223);
    LabCopyright->setFont(PixelFont(base, 12, false, true));
    LabCopyright->setMinimumWidth(360);

    Label2 = MakeLabel(
        this, "Label2", 192, 247,
        QStringLiteral("Tento program je poskytován tak, jak je, bez jakýchkoli záruk. Autor neodpovídá "
                       "za škody vzniklé jeho používáním. Převzaté knihovny podléhají svým licencím."));
    Label2->setFont(PixelFont(base, 9));
    Label2->setWordWrap(true);
    Label2->setFixedSize(369, 50);
    Label2->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    cxButton1 = new QPushButton(QStringLiteral("OK"), this);
    cxButton1->setObjectName(QStringLiteral("cxButton1"));
    cxButton1->setGeometry(489, 317, 75, 25);
    cxButton1->setDefault(true);
    cxButton1->setAutoDefault(true);
    connect(cxButton1, &QPushButton::clicked, this, &QDialog::accept);

    FormCreate();
}

void TAboutForm::FormCreate()
{
    LabMainTitle->setText(QStringLiteral("VORBIX Quodra 2020"));
    LabMainTitle->adjustSize();
}

void TAboutForm::showEvent(QShowEvent *aEvent)
{
    FormShow();
    QDialog::showEvent(aEvent);
    CentreOnScreen();
}

void TAboutForm::CentreOnScreen()
{
    // The screen of the main window (the popup parent), not the spot over it where
    // dialogs open by default.
    const QWidget *owner = parentWidget() ? parentWidget()->window() : nullptr;
    QScreen *screen = owner ? QGuiApplication::screenAt(owner->frameGeometry().center()) : nullptr;
    if (!screen)
        screen = owner ? owner->screen() : this->screen();
    if (!screen)
        return;
    const QRect area = screen->geometry();
    const QSize client = size();
    Tamo::PlaceFrame(this, [area, client](const QMargins &aMargins) {
        const QSize frame = client.grownBy(aMargins);
        return QRect(QPoint(area.left() + (area.width() - frame.width()) / 2,
                            area.top() + (area.height() - frame.height()) / 2),
                     frame);
    });
}

void TAboutForm::FitOperatingSystemLine()
{
    QLabel *label = LabOperacniSystem;
    const int left = label->x();
    // Below the line the next text is the copyright line.
    const int maxHeight = LabCopyright->y() - label->y() - 6;
    int lineWidth = DesignedWidth - left - RightMargin;
    // A word longer than the line cannot wrap: the line gets at least its width.
    const QFontMetrics metrics(label->font());
    for (const QString &word : label->text().split(QLatin1Char(' '), Qt::SkipEmptyParts))
        lineWidth = std::max(lineWidth, metrics.horizontalAdvance(word) + 4);
    // Too many lines for the room below: wider, as far as the screen allows.
    const QScreen *screen = this->screen();
    const int widest = screen ? screen->availableGeometry().width() - left - RightMargin - 40 : lineWidth;
    while (label->heightForWidth(lineWidth) > maxHeight && lineWidth + 40 <= widest)
        lineWidth += 40;
    label->setFixedSize(lineWidth, std::max(label->heightForWidth(lineWidth), metrics.height()));

    const int dialogWidth = std::max(DesignedWidth, left + lineWidth + RightMargin);
    const int shift = dialogWidth - width();
    if (shift == 0)
        return;
    // The icon and the button keep to the right edge, the hidden group box stretches with it.
    for (const char *name : {"Image2", "cxButton1"})
        if (QWidget *anchored = findChild<QWidget *>(QString::fromLatin1(name)))
            anchored->move(anchored->x() + shift, anchored->y());
    cxGroupBox1->resize(cxGroupBox1->width() + shift, cxGroupBox1->height());
    setFixedSize(dialogWidth, DesignedHeight);
}

void TAboutForm::FormShow()
{
    const QString settings = QStringLiteral("Settings");
    LabJmeno->setText(FIniSettings ? FIniSettings->ReadString(settings, QStringLiteral("UserName"), QString())
                                   : QString());
    LabSpolecnost->setText(
        FIniSettings ? FIniSettings->ReadString(settings, QStringLiteral("Company"), QString()) : QString());
    LabVerzeAplikace->setText(Tamo::FileVersionText(FExePath, true));
    LabOperacniSystem->setText(FOperatingSystem());
    LabCopyright->setText(QString::fromStdU16String(
        Tamo::CopyrightText(2015, QStringLiteral(QUODRA_COPYRIGHT_HOLDER).toStdU16String(), u"Copyright")));
    for (QLabel *label : {LabJmeno, LabSpolecnost, LabVerzeAplikace, LabCopyright})
        label->adjustSize();
    FitOperatingSystemLine();
    cxButton1->setFocus();
}

void TAboutForm::keyPressEvent(QKeyEvent *aEvent)
{
    // The OK button is the cancel button as well: Esc closes with OK, like Enter.
    if (aEvent->key() == Qt::Key_Escape && aEvent->modifiers() == Qt::NoModifier) {
        accept();
        return;
    }
    QDialog::keyPressEvent(aEvent);
}
