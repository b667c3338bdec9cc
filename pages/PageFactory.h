#pragma once

class CCommonView;
class QWidget;

// The page for a navigation item's data; any unknown item (the group items'
// 255) gives the empty page. The page has been loaded from the image.
CCommonView *CreatePage(int item, QWidget *parent = nullptr);

// Whether a page of the page list has its widget yet.
bool HasPageWidget(int item);
