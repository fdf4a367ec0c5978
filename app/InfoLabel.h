#pragma once

// A label that renders the mark-up [b]...[/b] as bold; everything else is shown as
// plain text.

#include <QLabel>

/// Converts [b]...[/b] mark-up into HTML, escaping the rest.
QString InfoMarkupToHtml(const QString &aMarkup);
/// The mark-up's text without the mark-up.
QString InfoMarkupToPlain(const QString &aMarkup);

class TInfoLabel : public QLabel
{
    Q_OBJECT
public:
    explicit TInfoLabel(QWidget *aParent = nullptr);

    /// The caption as mark-up, as it was set.
    QString Caption() const { return FCaption; }
    void SetCaption(const QString &aMarkup);

signals:
    /// The caption was set (mark-up, before translation).
    void CaptionChanged(const QString &aMarkup);

protected:
    void resizeEvent(QResizeEvent *aEvent) override;

private:
    /// Shows the caption whole, or cut with "…" when it is wider than the label, the
    /// whole text then in the tooltip.
    void ShowCaption();

    QString FCaption;
};
