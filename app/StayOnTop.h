#pragma once

// Keeping a top-level window above the others, switched while it is shown.

class QWidget;

/// True when aWindow is kept above other windows.
bool IsStayOnTop(const QWidget *aWindow);
/// Keeps aWindow above other windows or makes it a normal window again.
void SetStayOnTop(QWidget *aWindow, bool aOnTop);
