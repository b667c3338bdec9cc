#pragma once

#include <QLabel>

// Port and baud fields of the status panel: highlight-text on the grey-text
// colour, bold 13-pixel Verdana.
class CTitleLabel : public QLabel {
  Q_OBJECT
public:
  explicit CTitleLabel(QWidget *parent = nullptr);
};

// Captions of the status panel: highlight-text on the highlight colour, in the
// form's font.
class CTitleLabel2 : public QLabel {
  Q_OBJECT
public:
  explicit CTitleLabel2(QWidget *parent = nullptr);
};
