#pragma once

// Completes the main window's designed form (MainForm.ui) with what the form designer
// cannot express: fonts that fall back to the platform's, the editors' highlighting,
// the code style lists, the splitter's first sizes, the status bar's panel and the
// ribbon with its tabs, groups and application menu.

class QMainWindow;
struct TMainFormUi;

void FinishMainFormUi(QMainWindow *aForm, TMainFormUi &aUi);
