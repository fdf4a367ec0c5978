#pragma once

// The icon in the desktop's notification area that keeps Quodra within reach while its
// window is closed or minimised: its tooltip tells the last verdict, its menu offers
// "Zobrazit", the options and "Konec".

#include <QList>
#include <QObject>
#include <QString>

class QAction;
class QIcon;
class QMenu;
class QSystemTrayIcon;

class TTrayIcon : public QObject
{
    Q_OBJECT
public:
    /// aOptions: the actions the menu offers between "Zobrazit" and "Konec".
    TTrayIcon(const QIcon &aIcon, const QList<QAction *> &aOptions, QObject *aParent);

    /// True when the desktop has a notification area to put the icon in.
    static bool IsAvailable();

    void SetShown(bool aShown);
    bool IsShown() const;
    /// The tooltip: the program's title and aVerdict, the strip's text without mark-up.
    void SetVerdict(const QString &aVerdict);
    QString ToolTip() const;
    QMenu *Menu() const { return FMenu; }

signals:
    /// "Zobrazit", or a click on the icon.
    void ShowRequested();
    /// "Konec".
    void QuitRequested();

private:
    QSystemTrayIcon *FIcon;
    QMenu *FMenu;
};
