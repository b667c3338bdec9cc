/*
 * Compares a live page with the texts the rules compute for the same document. PageShowsTexts()
 * checks the title, then walks the fields row by row and returns at the first difference, reading
 * each control through ShownText().
 */
#include "PageWidgetTexts.h"

#include "document/CCnfDoc.h"
#include "pages/CCommonView.h"
#include "rules/PageTexts.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QSlider>

QString ShownText(const QWidget *widget) {
  if (auto *box = qobject_cast<const QCheckBox *>(widget))
    return QLatin1StringView(box->isChecked() ? "TRUE" : "FALSE");
  if (auto *slider = qobject_cast<const QSlider *>(widget))
    return QString::number(slider->value());
  if (auto *label = qobject_cast<const QLabel *>(widget))
    return label->text();
  if (auto *edit = qobject_cast<const QLineEdit *>(widget))
    return edit->text();
  return QStringLiteral("<unknown widget>");
}

QString PageShowsTexts(const CCommonView &page, int item, const CCnfDoc &doc) {
  const SPageTexts texts = PageTexts(item, doc);
  if (page.TitleId() != texts.titleId)
    return QStringLiteral("title %1 instead of %2").arg(page.TitleId()).arg(texts.titleId);
  for (const SRowTexts &row : texts.rows) {
    for (const SFieldText &field : row.fields) {
      const QList<QWidget *> found =
          page.Form()->findChildren<QWidget *>(QString::number(field.id));
      // A missing control and a duplicated id both fail here.
      if (found.size() != 1)
        return QStringLiteral("control %1 found %2 times").arg(field.id).arg(found.size());
      const QString shown = ShownText(found.front());
      // One arg call inserts both texts, so a "%3" inside the shown text is not replaced.
      if (shown != field.text)
        return QStringLiteral("%1 shows '%2', not '%3'").arg(field.id).arg(shown, field.text);
      // Equal values mean a mismatch: visible but meant to be hidden, or the reverse.
      if (found.front()->isVisibleTo(page.Form()) == field.hidden)
        return QStringLiteral("%1 is %2").arg(field.id).arg(field.hidden ? "shown" : "hidden");
    }
  }
  return {};
}
