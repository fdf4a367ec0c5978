/*
 * Shows a caption written in a small bold mark-up, translating it each time it is shown and laying
 * it out again on every resize. ShowCaption renders the HTML form when the text fits, and an
 * elided plain form with the whole text in a tooltip when it does not.
 */
#include "InfoLabel.h"

#include "UiLanguage.h"

QString InfoMarkupToHtml(const QString &aMarkup)
{
    // Escaping comes first so that <, > and & show literally; brackets survive it, so only [b] and
    // [/b] become tags, in any letter case.
    QString html = aMarkup.toHtmlEscaped();
    html.replace(QLatin1String("[b]"), QLatin1String("<b>"), Qt::CaseInsensitive);
    html.replace(QLatin1String("[/b]"), QLatin1String("</b>"), Qt::CaseInsensitive);
    return html;
}

TInfoLabel::TInfoLabel(QWidget *aParent) : QLabel(aParent)
{
    setTextFormat(Qt::RichText);
    setAttribute(Qt::WA_TranslucentBackground);
}

QString InfoMarkupToPlain(const QString &aMarkup)
{
    QString plain = aMarkup;
    plain.remove(QLatin1String("[b]"), Qt::CaseInsensitive);
    plain.remove(QLatin1String("[/b]"), Qt::CaseInsensitive);
    return plain;
}

void TInfoLabel::SetCaption(const QString &aMarkup)
{
    FCaption = aMarkup;
    ShowCaption();
    emit CaptionChanged(aMarkup);
}

void TInfoLabel::resizeEvent(QResizeEvent *aEvent)
{
    QLabel::resizeEvent(aEvent);
    ShowCaption();
}

void TInfoLabel::ShowCaption()
{
    const QString markup = UiLanguage::Tr(FCaption);
    const QString plain = InfoMarkupToPlain(markup);
    // Measured in bold, the widest the mark-up can make it.
    QFont bold = font();
    bold.setBold(true);
    const QFontMetrics metrics(bold);
    const int room = contentsRect().width();
    if (metrics.horizontalAdvance(plain) <= room) {
        setText(InfoMarkupToHtml(markup));
        setToolTip(QString());
        return;
    }
    // Escaped because the label renders rich text; the cut text carries no bold.
    setText(metrics.elidedText(plain, Qt::ElideRight, room).toHtmlEscaped());
    setToolTip(plain);
}
