#pragma once

#include <QSize>

class CCommonView;
class QWidget;

// The page for a navigation item's data; any unknown item (the group items'
// 255) gives the empty page. The page has been loaded from the image.
CCommonView *CreatePage(int item, QWidget *parent = nullptr);

// The form of the largest page, in pixels of the font a page's form has: as
// wide as the widest page and as high as the highest, read from the page
// table without building a page.
QSize LargestPageForm();
