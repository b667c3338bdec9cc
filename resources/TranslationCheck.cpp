/*
 * Compares a translated table with the English one and gathers errors and notes as messages. The
 * first pass checks each translated text against the English text of the same id, the second
 * collects untranslated ids, and the last looks for equal labels within a group of kLabelGroups. A
 * finding does not stop the checks, so one run reports them all.
 */
#include "resources/TranslationCheck.h"

#include <QRegularExpression>
#include <QSet>

#include <algorithm>

#include <utility>

namespace {

// Lists the placeholders in order of appearance: printf forms such as %5.2f, Qt's %1, and %%. "%1:
// %2" gives %1, %2, so a translation "%2: %1" compares as different although it has the same
// places.
QStringList Formats(const QString &text) {
  static const QRegularExpression format(
      QStringLiteral("%[-+ #0]*[0-9]*(?:\\.[0-9]+)?[a-zA-Z]|%[0-9]+|%%"));
  QStringList found;
  for (auto it = format.globalMatch(text); it.hasNext();)
    found << it.next().captured();
  return found;
}

// "&&" shows one ampersand and marks nothing.
qsizetype Accelerators(QString text) { return text.remove(QStringLiteral("&&")).count(u'&'); }

// Cells turn a shown label back into its code by comparing texts, so the
// labels one cell can show must differ from one another.
struct SLabelGroup {
  const char *name;
  QList<int> ids;
};

const SLabelGroup kLabelGroups[] = {
    {.name = "relay actions", .ids = {136, 137, 138, 139}},
    {.name = "relay conditions", .ids = {129, 130, 131, 132, 133, 134, 135}},
    {.name = "LED patterns", .ids = {148, 149, 150, 151}},
    {.name = "AUX functions", .ids = {175, 176, 177, 178, 179, 180, 181, 182}},
    {.name = "date and time labels", .ids = {194, 170, 198}},
};

// An untranslated id counts with its English text, because that is what Str would show; a
// translated label can thus clash with an English one in its group.
QStringList GroupLabels(const CStringTable &table, const CStringTable &english,
                        const SLabelGroup &group) {
  QStringList labels;
  for (int id : group.ids) {
    if (!english.Contains(id))
      continue;
    const QString text = table.Contains(id) ? table.Text(id) : english.Text(id);
    // Weekday and month lists are several labels in one text.
    labels << (text.contains(u'\n') ? text.split(u'\n') : QStringList{text});
  }
  return labels;
}

} // namespace

STranslationCheck CheckTranslation(const CStringTable &english, const CStringTable &translation,
                                   ETranslationScope scope) {
  STranslationCheck result;
  for (int id : translation.Ids()) {
    if (!english.Contains(id)) {
      result.notes << QStringLiteral("id %1 is not used by the editor").arg(id);
      continue;
    }
    const QString theirs = translation.Text(id);
    const QString ours = english.Text(id);
    if (Formats(theirs) != Formats(ours))
      result.errors << QStringLiteral("id %1 must keep the formats \"%2\" in this order")
                           .arg(id)
                           .arg(Formats(ours).join(u' '));
    if (theirs.count(u'\n') != ours.count(u'\n'))
      result.errors
          << QStringLiteral("id %1 must keep %2 line breaks (\\n)").arg(id).arg(ours.count(u'\n'));
    // Checked only where the English text has a mark; an '&' added to a text without one is no
    // error.
    if (Accelerators(ours) > 0 && Accelerators(theirs) != Accelerators(ours))
      result.errors << QStringLiteral("id %1 must keep %2 '&' accelerator mark")
                           .arg(id)
                           .arg(Accelerators(ours));
  }

  QList<int> missing;
  for (int id : english.Ids())
    if (!translation.Contains(id))
      missing << id;
  // Ids() comes from a hash in no fixed order; sorting keeps the message the same from run to run.
  std::sort(missing.begin(), missing.end());
  if (!missing.isEmpty()) {
    QStringList ids;
    for (int id : std::as_const(missing))
      ids << QString::number(id);
    if (scope == ETranslationScope::Complete)
      result.errors << QStringLiteral("ids not translated: %1").arg(ids.join(u' '));
    else
      result.notes
          << QStringLiteral("%1 texts not translated; they show in English").arg(missing.size());
  }

  for (const SLabelGroup &group : kLabelGroups) {
    // The set starts empty for each group, so two groups may share a label. Texts are compared
    // exactly, so a difference in case is enough.
    QSet<QString> seen;
    for (const QString &label : GroupLabels(translation, english, group)) {
      if (seen.contains(label))
        result.errors << QStringLiteral("the %1 show \"%2\" twice; each label must differ")
                             .arg(QLatin1String(group.name), label);
      seen.insert(label);
    }
  }
  return result;
}
