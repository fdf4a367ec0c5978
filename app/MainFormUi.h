#pragma once

// The main window's widgets and actions under their designer names: the designed ones
// from MainForm.ui, and the ribbon with its submenu and the status bar's panel, which
// the form designer cannot express. Each carries the same object name.

#include "ui_MainForm.h"

#include <QDockWidget>
#include <QListWidget>
#include <QToolButton>

class TRibbon;

struct TMainFormUi : Ui::MainForm
{
    TRibbon *MainRibbon = nullptr;
    QToolButton *BarSubItemTransformace = nullptr;
    QLabel *StatusBarPanel0 = nullptr;
    QDockWidget *DockHistorie = nullptr;
    QListWidget *ListHistorie = nullptr;
};
