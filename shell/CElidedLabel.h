#pragma once

#include <QLabel>

// A one-line label that shows a text too long for it cut with "…" at the end,
// and the whole text in its tooltip. text() stays the whole text.
class CElidedLabel : public QLabel {
  Q_OBJECT
public:
  explicit CElidedLabel(QWidget *parent = nullptr);

  // The tooltip shown while the whole text fits; the whole text follows it on
  // a line of its own while it does not.
  void SetBaseToolTip(const QString &tip);
  bool IsElided() const;
  // The text as drawn.
  QString ShownText() const;

protected:
  void paintEvent(QPaintEvent *event) override;
  void resizeEvent(QResizeEvent *event) override;
  void changeEvent(QEvent *event) override;

private:
  void UpdateToolTip();
  QString m_baseTip;
};
