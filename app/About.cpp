#include "About.h"
#include "ui_About.h"

#include "AboutPicture.h"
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
#include <QPixmap>
#include <QPushButton>
#include <QScreen>

namespace {

constexpr int kDesignedWidth = 572, kDesignedHeight = 350;
// The gap kept to the dialog's right edge, as the labels' layout has it.
constexpr int kRightMargin = 8;

// A picture label showing an SVG drawn at the label's size.
void DrawPicture(QLabel *aPicture, const QString &aSvg)
{
    aPicture->setPixmap(DrawAboutPicture(aSvg, aPicture->size(), aPicture->devicePixelRatioF()));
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
    : QDialog(aParent), FUi(std::make_unique<Ui::TAboutForm>()), FIniSettings(aIniSettings)
{
    setObjectName(QStringLiteral("AboutForm"));
    setWindowTitle(QStringLiteral("O aplikaci..."));
    // Only the close box: without the customise hint the window system adds its
    // default buttons (minimise, maximise) to the title bar.
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint |
                   Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    FUi->setupUi(this);
    setFixedSize(kDesignedWidth, kDesignedHeight);
    const QFont base = UiFontOr(QStringLiteral("Segoe UI"), 9);
    setFont(base);
    // What the designer file cannot say: the pictures drawn from SVG, the fonts
    // that fall back at run time, and labels over the side picture.
    for (QLabel *label : findChildren<QLabel *>())
        label->setAttribute(Qt::WA_TranslucentBackground);
    DrawPicture(FUi->Image1, QStringLiteral(":/icons/about_side.svg"));
    DrawPicture(FUi->Image2, QStringLiteral(":/icons/about_info.svg"));
    FUi->LabMainTitle->setFont(PixelFont(base, 15, true));
    FUi->LabMainTitle->setStyleSheet(QStringLiteral("color: rgb(0, 185, 224);"));
    for (QLabel *value : {FUi->LabJmeno, FUi->LabSpolecnost}) {
        value->setFont(PixelFont(base, 12, true));
        value->setStyleSheet(QStringLiteral("color: rgb(0, 185, 224);"));
    }
    FUi->cxGroupBox1->setVisible(false); // kept hidden; nothing shows it
    FUi->LabCopyright->setFont(PixelFont(base, 12, false, true));
    FUi->Label2->setFont(PixelFont(base, 9));
    connect(FUi->cxButton1, &QPushButton::clicked, this, &QDialog::accept);
    FOperatingSystem = [] {
        return Tamo::OperatingSystemText();
    };

    FormCreate();
}

TAboutForm::~TAboutForm() = default;

void TAboutForm::FormCreate()
{
    FUi->LabMainTitle->setText(QStringLiteral("VORBIX Quodra 2020"));
    FUi->LabMainTitle->adjustSize();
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
    QLabel *label = FUi->LabOperacniSystem;
    const int left = label->x();
    // Below the line the next text is the copyright line.
    const int maxHeight = FUi->LabCopyright->y() - label->y() - 6;
    int lineWidth = kDesignedWidth - left - kRightMargin;
    // A word longer than the line cannot wrap: the line gets at least its width.
    const QFontMetrics metrics(label->font());
    for (const QString &word : label->text().split(QLatin1Char(' '), Qt::SkipEmptyParts))
        lineWidth = std::max(lineWidth, metrics.horizontalAdvance(word) + 4);
    // Too many lines for the room below: wider, as far as the screen allows.
    const QScreen *screen = this->screen();
    const int widest = screen ? screen->availableGeometry().width() - left - kRightMargin - 40 : lineWidth;
    while (label->heightForWidth(lineWidth) > maxHeight && lineWidth + 40 <= widest)
        lineWidth += 40;
    label->setFixedSize(lineWidth, std::max(label->heightForWidth(lineWidth), metrics.height()));

    const int dialogWidth = std::max(kDesignedWidth, left + lineWidth + kRightMargin);
    const int shift = dialogWidth - width();
    if (shift == 0)
        return;
    // The icon and the button keep to the right edge, the hidden group box stretches with it.
    for (const char *name : {"Image2", "cxButton1"})
        if (QWidget *anchored = findChild<QWidget *>(QString::fromLatin1(name)))
            anchored->move(anchored->x() + shift, anchored->y());
    FUi->cxGroupBox1->resize(FUi->cxGroupBox1->width() + shift, FUi->cxGroupBox1->height());
    setFixedSize(dialogWidth, kDesignedHeight);
}

void TAboutForm::FormShow()
{
    const QString settings = QStringLiteral("Settings");
    FUi->LabJmeno->setText(
        FIniSettings ? FIniSettings->ReadString(settings, QStringLiteral("UserName"), QString()) : QString());
    FUi->LabSpolecnost->setText(
        FIniSettings ? FIniSettings->ReadString(settings, QStringLiteral("Company"), QString()) : QString());
    FUi->LabVerzeAplikace->setText(Tamo::FileVersionText(FExePath, true));
    FUi->LabOperacniSystem->setText(FOperatingSystem());
    FUi->LabCopyright->setText(QString::fromStdU16String(
        Tamo::CopyrightText(2015, QStringLiteral(QUODRA_COPYRIGHT_HOLDER).toStdU16String(), u"Copyright")));
    for (QLabel *label : {FUi->LabJmeno, FUi->LabSpolecnost, FUi->LabVerzeAplikace, FUi->LabCopyright})
        label->adjustSize();
    FitOperatingSystemLine();
    FUi->cxButton1->setFocus();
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
