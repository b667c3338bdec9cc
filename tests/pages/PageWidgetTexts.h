#pragma once

#include <QString>

class CCnfDoc;
class CCommonView;
class QWidget;

// What a page's control shows, in the terms of the page texts: a check box
// "TRUE" or "FALSE", a slider its value, a text field or label its text.
QString ShownText(const QWidget *widget);

// Empty when every field of page `item` shows on `page` what the page texts
// give for `doc` (hidden fields stay hidden); else what differs.
QString PageShowsTexts(const CCommonView &page, int item, const CCnfDoc &doc);
