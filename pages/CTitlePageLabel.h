#pragma once

#include <QLabel>

// Title caption of a page form: the form's colours, Verdana 22 pixels bold.
class CTitlePageLabel : public QLabel {
  Q_OBJECT
public:
  explicit CTitlePageLabel(const QString &text, QWidget *parent = nullptr);
};
