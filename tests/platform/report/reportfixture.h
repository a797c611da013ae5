#pragma once

#include "clientdataset.h"
#include "datasetsupport.h"
#include "pagemodel.h"
#include "template.h"
#include "variant.h"

#include <QList>
#include <QString>

#include <memory>

namespace reporttest {

using platform::Variant;
using platform::dataset::FieldDef;
using platform::dataset::FieldType;
using platform::dataset::SClientDataSet;
using platform::report::Band;
using platform::report::Page;
using platform::report::PageItem;
using platform::report::PageModel;
using platform::report::ReportObject;
using platform::report::ReportTemplate;

using testsupport::makeDataset;
// A dataset of one text field TXT with the given values.
std::unique_ptr<SClientDataSet> textDataset(const QString& name, const QStringList& values);

ReportObject textObject(const QString& name, const QRectF& rect, const QString& text);
Band band(Band::Kind kind, const QString& name, double height, const QString& source = {},
          const QList<ReportObject>& objects = {});

// The items of a page that came from the named template object, top to bottom.
QList<const PageItem*> itemsNamed(const Page& page, const QString& name);
// The texts of the named object over all pages, in page order.
QStringList textsNamed(const PageModel& model, const QString& name);
// The plain text of an item (rich text without its tags).
QString plainText(const PageItem& item);

} // namespace reporttest
