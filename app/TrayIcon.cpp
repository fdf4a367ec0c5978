/*
 * Builds the notification-area icon and its context menu, and turns menu picks and clicks into
 * ShowRequested and QuitRequested. The icon is a child of this object. The menu has no parent, so
 * its deletion is tied to this object's destroyed signal.
 */
#include "TrayIcon.h"

#include "Main.h"
#include "UiLanguage.h"

#include <QAction>
#include <QMenu>
#include <QSystemTrayIcon>

TTrayIcon::TTrayIcon(const QIcon &aIcon, const QList<QAction *> &aOptions, QObject *aParent)
    : QObject(aParent), FIcon(new QSystemTrayIcon(aIcon, this)), FMenu(new QMenu)
{
    setObjectName(QStringLiteral("TrayIcon"));
    FMenu->setObjectName(QStringLiteral("TrayMenu"));
    connect(this, &QObject::destroyed, FMenu, &QObject::deleteLater);
    QAction *show =
        FMenu->addAction(UiLanguage::Tr(QStringLiteral("Zobrazit")), this, &TTrayIcon::ShowRequested);
    show->setObjectName(QStringLiteral("actTrayZobrazit"));
    FMenu->setDefaultAction(show);
    FMenu->addSeparator();
    for (QAction *option : aOptions)
        FMenu->addAction(option);
    FMenu->addSeparator();
    QAction *quit =
        FMenu->addAction(UiLanguage::Tr(QStringLiteral("Konec")), this, &TTrayIcon::QuitRequested);
    quit->setObjectName(QStringLiteral("actTrayKonec"));
    FIcon->setContextMenu(FMenu);
    connect(FIcon, &QSystemTrayIcon::activated, this, [this](QSystemTrayIcon::ActivationReason aReason) {
        // A single click or a double click shows the window; a middle click or a context-menu
        // request does not.
        if (aReason == QSystemTrayIcon::Trigger || aReason == QSystemTrayIcon::DoubleClick)
            emit ShowRequested();
    });
    // Starts with the bare program caption as tooltip.
    SetVerdict(QString());
}

bool TTrayIcon::IsAvailable()
{
    return QSystemTrayIcon::isSystemTrayAvailable();
}

void TTrayIcon::SetShown(bool aShown)
{
    FIcon->setVisible(aShown);
}

bool TTrayIcon::IsShown() const
{
    return FIcon->isVisible();
}

void TTrayIcon::SetVerdict(const QString &aVerdict)
{
    // An empty verdict or "---" leaves only the caption; any other verdict follows it on a line of
    // its own.
    FIcon->setToolTip(aVerdict.isEmpty() || aVerdict == QLatin1String("---")
                          ? kMainFormCaption
                          : kMainFormCaption + QLatin1Char('\n') + aVerdict);
}

QString TTrayIcon::ToolTip() const
{
    return FIcon->toolTip();
}
