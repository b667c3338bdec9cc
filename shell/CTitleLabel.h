#pragma once

#include "shell/CElidedLabel.h"

// Port and baud fields of the status panel: highlight-text on the grey-text
// colour, bold 13-pixel Verdana.
class CTitleLabel : public CElidedLabel {
  Q_OBJECT
public:
  explicit CTitleLabel(QWidget *parent = nullptr);
};

// Captions of the status panel: highlight-text on the highlight colour, in the
// form's font.
class CTitleLabel2 : public CElidedLabel {
  Q_OBJECT
public:
  explicit CTitleLabel2(QWidget *parent = nullptr);
};
