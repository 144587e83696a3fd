// The list box on its own: its current-row signal against QListWidget's, the line numbers
// it shows for the open script, and the exact-match index built on a worker thread.

#include "core/text_column.h"
#include "ui/widgets/find_list_item.h"
#include "ui/widgets/line_number_model.h"
#include "ui/widgets/list_box.h"
#include "ui/widgets/text_list_model.h"

#include <QItemSelectionModel>
#include <QListWidget>
#include <QSignalSpy>
#include <QTest>

#include <cstdint>
#include <functional>
#include <memory>
#include <type_traits>

namespace mobloc::test {
namespace {

// A list driven through the steps of one row of the signal table: a QListWidget, or a
// ListBox doing what the window does with its lists.
class Driven {
 public:
  virtual ~Driven() = default;
  virtual QAbstractItemView& View() = 0;
  virtual void SetRow(int row) = 0;
  virtual void Clear() = 0;
  // New texts: clear() and addItems() for a QListWidget, SetTexts() for a ListBox.
  virtual void Fill(const QStringList& texts) = 0;

  // A user clicks a row that is drawn: a list placing its rows in batches places it first.
  void Click(int row) {
    QAbstractItemView& view = View();
    if (!QTest::qWaitFor([&] { return view.visualRect(view.model()->index(row, 0)).isValid(); })) {
      return;  // never drawn: nothing to click, which the emitted rows then show
    }
    QTest::mouseClick(view.viewport(), Qt::LeftButton, {},
                      view.visualRect(view.model()->index(row, 0)).center());
  }
  // After the list has placed all its rows, as it has long before a user presses a key.
  void Key(Qt::Key key) {
    QAbstractItemView& view = View();
    const QModelIndex last = view.model()->index(view.model()->rowCount() - 1, 0);
    if (QTest::qWaitFor([&] { return view.visualRect(last).isValid(); })) {
      QTest::keyClick(&view, key);
    }
  }
};

using Steps = std::function<void(Driven&)>;

// What a list did in the steps: the rows currentRowChanged gave, and where it ended.
struct Observed {
  QList<int> emitted;
  int row = -1;
  qsizetype selected = 0;
};

template <typename List>
class DrivenList : public Driven {
 public:
  QAbstractItemView& View() override { return list; }
  void SetRow(int row) override {
    if constexpr (std::is_same_v<List, QListWidget>) {
      list.setCurrentRow(row);
    } else {
      list.SetCurrentRow(row);
    }
  }
  void Clear() override {
    if constexpr (std::is_same_v<List, QListWidget>) {
      list.clear();
    } else {
      list.Clear();
    }
  }
  int Row() const {
    if constexpr (std::is_same_v<List, QListWidget>) {
      return list.currentRow();
    } else {
      return list.CurrentRow();
    }
  }
  void Fill(const QStringList& texts) override {
    if constexpr (std::is_same_v<List, QListWidget>) {
      list.clear();
      list.addItems(texts);
    } else {
      list.SetTexts(texts);
    }
  }

  List list;
};

// `batched`: the list places its rows two at a time as the event loop runs (a ListBox only).
template <typename List>
Observed Run(const Steps& steps, bool batched = false) {
  DrivenList<List> driven;
  if (batched) {
    driven.list.setLayoutMode(QListView::Batched);
    driven.list.setBatchSize(2);
  }
  // QListWidget makes its first row current when it gets the focus, which ListBox does not
  // (ShellTest covers that); a shown list would get it from the window system at any time.
  driven.list.setFocusPolicy(Qt::NoFocus);
  driven.Fill({QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")});
  driven.list.resize(120, 120);
  driven.list.show();
  if (!QTest::qWaitForWindowExposed(&driven.list)) {
    return {{-99}, -99, -99};
  }
  QSignalSpy spy(&driven.list, &List::currentRowChanged);
  steps(driven);
  Observed observed;
  for (const QList<QVariant>& arguments : spy) {
    observed.emitted.append(arguments.at(0).toInt());
  }
  observed.row = driven.Row();
  observed.selected = driven.list.selectionModel()->selectedIndexes().size();
  return observed;
}

QStringList Numbered(const QString& prefix, int count) {
  QStringList texts;
  texts.reserve(count);
  for (int i = 0; i < count; ++i) {
    texts.append(prefix + QString::number(i));
  }
  return texts;
}

// Texts enough that a build started in the background is, as a rule, still running when the
// next line runs (the answers must not depend on whether it is), and few enough, with one
// more, for the 16-bit positions FindListItem returns.
constexpr int kManyTexts = 32000;

using Change = std::function<void(ListBox&)>;

}  // namespace
}  // namespace mobloc::test

Q_DECLARE_METATYPE(mobloc::test::Steps)
Q_DECLARE_METATYPE(mobloc::test::Change)

namespace mobloc::test {

class ListBoxTest : public QObject {
  Q_OBJECT

 private slots:
  void currentRowChangedAsQListWidget_data();
  void currentRowChangedAsQListWidget();
  void clicksOnTheCurrentRow_data();
  void clicksOnTheCurrentRow();
  void lineNumbers_data();
  void lineNumbers();
  void lineNumberSearch_data();
  void lineNumberSearch();
  void searchRightAfterTheTextsAreSet_data();
  void searchRightAfterTheTextsAreSet();
  void textsReplacedWhileTheIndexIsBuilt_data();
  void textsReplacedWhileTheIndexIsBuilt();
  void destroyedWhileTheIndexIsBuilt();
  void keepsWhatItsTextsReadAlive();
};

void ListBoxTest::currentRowChangedAsQListWidget_data() {
  QTest::addColumn<Steps>("steps");
  QTest::addColumn<QList<int>>("emitted");  // what both lists emit, starting with no row

  const QStringList xy{QStringLiteral("x"), QStringLiteral("y")};
  QTest::newRow("a row") << Steps([](Driven& d) { d.SetRow(1); }) << QList<int>{1};
  QTest::newRow("the same row again") << Steps([](Driven& d) {
    d.SetRow(1);
    d.SetRow(1);
  }) << QList<int>{1};
  QTest::newRow("no row") << Steps([](Driven& d) {
    d.SetRow(1);
    d.SetRow(-1);
  }) << QList<int>{1, -1};
  QTest::newRow("no row when there is none")
      << Steps([](Driven& d) { d.SetRow(-1); }) << QList<int>{};
  QTest::newRow("a row outside the list") << Steps([](Driven& d) {
    d.SetRow(2);
    d.SetRow(7);
  }) << QList<int>{2, -1};
  QTest::newRow("new texts while a row is current") << Steps([=](Driven& d) {
    d.SetRow(1);
    d.Fill(xy);
  }) << QList<int>{1, -1};
  QTest::newRow("new texts without a current row")
      << Steps([=](Driven& d) { d.Fill(xy); }) << QList<int>{};
  QTest::newRow("cleared while a row is current") << Steps([](Driven& d) {
    d.SetRow(1);
    d.Clear();
  }) << QList<int>{1, -1};
  QTest::newRow("user click, then the same row") << Steps([](Driven& d) {
    d.Click(2);
    d.Click(2);
  }) << QList<int>{2};
  QTest::newRow("user click, then an arrow key") << Steps([](Driven& d) {
    d.Click(0);
    d.Key(Qt::Key_Down);
  }) << QList<int>{0, 1};
  QTest::newRow("user click, then an arrow key to the next batch of rows") << Steps([](Driven& d) {
    d.Click(1);
    d.Key(Qt::Key_Down);
  }) << QList<int>{1, 2};
  QTest::newRow("new texts, then a click") << Steps([=](Driven& d) {
    d.SetRow(2);
    d.Fill(xy);
    d.Click(1);
  }) << QList<int>{2, -1, 1};
}

// The same steps on a QListWidget and on a ListBox emit the same rows and leave the same
// current row and selection, also when the ListBox places its rows in batches.
void ListBoxTest::currentRowChangedAsQListWidget() {
  QFETCH(Steps, steps);
  QFETCH(QList<int>, emitted);

  const Observed widget = Run<QListWidget>(steps);
  const Observed box = Run<ListBox>(steps);
  const Observed batched = Run<ListBox>(steps, true);

  QCOMPARE(widget.emitted, emitted);
  for (const Observed& observed : {box, batched}) {
    QCOMPARE(observed.emitted, widget.emitted);
    QCOMPARE(observed.row, widget.row);
    QCOMPARE(observed.selected, widget.selected);
  }
}

void ListBoxTest::clicksOnTheCurrentRow_data() {
  QTest::addColumn<Steps>("steps");
  QTest::addColumn<QList<int>>("changed");  // currentRowChanged, starting with no row
  QTest::addColumn<QList<int>>("clicked");  // currentRowClicked

  QTest::newRow("a click on a row")
      << Steps([](Driven& d) { d.Click(2); }) << QList<int>{2} << QList<int>{};
  QTest::newRow("the same row clicked again") << Steps([](Driven& d) {
    d.Click(2);
    d.Click(2);
    d.Click(2);
  }) << QList<int>{2} << QList<int>{2, 2};
  QTest::newRow("another row, then back") << Steps([](Driven& d) {
    d.Click(2);
    d.Click(0);
    d.Click(0);
  }) << QList<int>{2, 0} << QList<int>{0};
  QTest::newRow("a row set from code, then clicked") << Steps([](Driven& d) {
    d.SetRow(1);
    d.Click(1);
  }) << QList<int>{1} << QList<int>{1};
  QTest::newRow("the same row set from code again") << Steps([](Driven& d) {
    d.SetRow(1);
    d.SetRow(1);
  }) << QList<int>{1} << QList<int>{};
  QTest::newRow("an arrow key that moves nothing") << Steps([](Driven& d) {
    d.Click(0);
    d.Key(Qt::Key_Up);
  }) << QList<int>{0} << QList<int>{};
  QTest::newRow("a press below the rows") << Steps([](Driven& d) {
    d.Click(1);
    QTest::mouseClick(d.View().viewport(), Qt::LeftButton, {},
                      QPoint(5, d.View().viewport()->height() - 3));
  }) << QList<int>{1} << QList<int>{};
  // A choice made elsewhere reports what a press on the row would.
  const auto choose = [](Driven& d, int row) {
    static_cast<DrivenList<ListBox>&>(d).list.ChooseRow(row);
  };
  QTest::newRow("a row chosen") << Steps([=](Driven& d) { choose(d, 2); }) << QList<int>{2}
                                << QList<int>{};
  QTest::newRow("the current row chosen") << Steps([=](Driven& d) {
    d.Click(2);
    choose(d, 2);
    d.SetRow(0);
    choose(d, 0);
  }) << QList<int>{2, 0} << QList<int>{2, 0};
  QTest::newRow("a row outside the list chosen") << Steps([=](Driven& d) {
    d.Click(1);
    choose(d, 3);
    choose(d, -1);
  }) << QList<int>{1} << QList<int>{};
}

// A press on the current row is reported by currentRowClicked, every other press by
// currentRowChanged alone: a click is never reported twice, nor a change from code or keys
// as a click; ChooseRow reports what a press would.
void ListBoxTest::clicksOnTheCurrentRow() {
  QFETCH(Steps, steps);
  QFETCH(QList<int>, changed);
  QFETCH(QList<int>, clicked);
  DrivenList<ListBox> driven;
  driven.list.setFocusPolicy(Qt::NoFocus);
  driven.Fill({QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")});
  driven.list.resize(120, 120);
  driven.list.show();
  QVERIFY(QTest::qWaitForWindowExposed(&driven.list));
  QSignalSpy changes(&driven.list, &ListBox::currentRowChanged);
  QSignalSpy clicks(&driven.list, &ListBox::currentRowClicked);
  steps(driven);
  const auto rows = [](const QSignalSpy& spy) {
    QList<int> emitted;
    for (const QList<QVariant>& arguments : spy) {
      emitted.append(arguments.at(0).toInt());
    }
    return emitted;
  };
  QCOMPARE(rows(changes), changed);
  QCOMPARE(rows(clicks), clicked);
}

void ListBoxTest::lineNumbers_data() {
  QTest::addColumn<QList<int>>("counts");  // given to SetCount one after the other
  QTest::addColumn<int>("current");        // the row made current before the last count

  QTest::newRow("three lines") << QList<int>{3} << -1;
  QTest::newRow("a longer script after a short one") << QList<int>{3, 5} << 1;
  QTest::newRow("a shorter script after a long one") << QList<int>{9999, 2} << -1;
  QTest::newRow("no lines") << QList<int>{4, 0} << -1;
}

// The list shows 1..n for n lines, as the items it used to hold, and a row made current stays
// while the list grows.
void ListBoxTest::lineNumbers() {
  QFETCH(QList<int>, counts);
  QFETCH(int, current);
  ListBox list;
  auto* lines = new LineNumberModel(&list);
  list.SetContents(*lines);

  for (qsizetype i = 0; i < counts.size(); ++i) {
    if (i == counts.size() - 1 && current >= 0) {
      list.SetCurrentRow(current);
    }
    lines->SetCount(counts.at(i));
  }

  const int count = counts.last();
  QCOMPARE(list.Count(), count);
  QStringList texts;
  for (int row = 0; row < list.Count(); ++row) {
    texts.append(list.ItemText(row));
  }
  QStringList expected;
  for (int number = 1; number <= count; ++number) {
    expected.append(QString::number(number));
  }
  QCOMPARE(texts, expected);
  QCOMPARE(list.ItemText(count), QString());
  QCOMPARE(list.model()->data(list.model()->index(count - 1, 0)).toString(),
           count > 0 ? QString::number(count) : QString());
  QCOMPARE(list.CurrentRow(), current);
}

void ListBoxTest::lineNumberSearch_data() {
  QTest::addColumn<QString>("text");
  QTest::addColumn<int>("mode");

  for (const char* text : {"1", "12", "13", "0", "01", "+1", " 1", "1 ", "-1", "1e1", ""}) {
    QTest::addRow("exact \"%s\"", text) << QString::fromLatin1(text) << int(FindMode::Exact);
  }
  QTest::newRow("exact full-width") << QString::fromUtf8("１") << int(FindMode::Exact);
  for (const char* text : {"1", "2", "13", ""}) {
    QTest::addRow("prefix \"%s\"", text) << QString::fromLatin1(text) << int(FindMode::Prefix);
  }
}

// The line numbers answer a search as the same texts held as a list of strings do.
void ListBoxTest::lineNumberSearch() {
  QFETCH(QString, text);
  QFETCH(int, mode);
  ListBox numbers;
  auto* lines = new LineNumberModel(&numbers);
  numbers.SetContents(*lines);
  lines->SetCount(12);
  ListBox texts;
  texts.SetTexts(Numbered(QString(), 13).mid(1));

  const qint16 expected = FindListItem(texts, text, static_cast<FindMode>(mode));
  QCOMPARE(FindListItem(numbers, text, static_cast<FindMode>(mode)), expected);
  QCOMPARE(numbers.CurrentRow(), int(expected));
}

void ListBoxTest::searchRightAfterTheTextsAreSet_data() {
  QTest::addColumn<QString>("text");
  QTest::addColumn<int>("expected");

  QTest::newRow("first") << "id0" << 0;
  QTest::newRow("last, other case") << QStringLiteral("ID%1").arg(kManyTexts - 1) << kManyTexts - 1;
  QTest::newRow("repeated at the end: the first") << "Id7" << 7;
  QTest::newRow("none") << QStringLiteral("id%1").arg(kManyTexts) << -1;
}

// A search that comes while the index is being built waits for it.
void ListBoxTest::searchRightAfterTheTextsAreSet() {
  QFETCH(QString, text);
  QFETCH(int, expected);
  QStringList texts = Numbered(QStringLiteral("id"), kManyTexts);
  texts.append(QStringLiteral("ID7"));
  ListBox list;

  list.SetTexts(texts).BuildIndexInBackground();

  QCOMPARE(int(FindListItem(list, text, FindMode::Exact)), expected);
}

void ListBoxTest::textsReplacedWhileTheIndexIsBuilt_data() {
  QTest::addColumn<Change>("change");
  QTest::addColumn<QString>("text");
  QTest::addColumn<int>("expected");

  const QStringList maps = Numbered(QStringLiteral("map"), kManyTexts / 2);
  QStringList shifted = Numbered(QStringLiteral("id"), kManyTexts);
  shifted.prepend(QStringLiteral("new"));
  const Change replace([=](ListBox& l) { l.SetTexts(maps); });
  const Change rebuild([=](ListBox& l) { l.SetTexts(maps).BuildIndexInBackground(); });
  QTest::newRow("other texts: new one") << replace << "map7" << 7;
  QTest::newRow("other texts: old one") << replace << "id7" << -1;
  QTest::newRow("other texts built anew: new one") << rebuild << "map7" << 7;
  QTest::newRow("other texts built anew: old one") << rebuild << "id7" << -1;
  QTest::newRow("the same texts a row down")
      << Change([=](ListBox& l) { l.SetTexts(shifted); }) << "id7" << 8;
  QTest::newRow("cleared") << Change([](ListBox& l) { l.Clear(); }) << "id7" << -1;
}

// Whatever replaces the texts while the index of the earlier ones is being built, the search
// answers from the texts shown.
void ListBoxTest::textsReplacedWhileTheIndexIsBuilt() {
  QFETCH(Change, change);
  QFETCH(QString, text);
  QFETCH(int, expected);
  ListBox list;
  list.SetTexts(Numbered(QStringLiteral("id"), kManyTexts)).BuildIndexInBackground();

  change(list);

  QCOMPARE(int(FindListItem(list, text, FindMode::Exact)), expected);
  QCOMPARE(list.ItemText(expected), expected < 0 ? QString() : text);
}

// The texts refer to a buffer that goes as soon as the model has gone, as the lists' texts
// refer to the tables' text: the model stops the worker before it goes. A sanitizer build
// shows the worker reading freed memory otherwise.
void ListBoxTest::destroyedWhileTheIndexIsBuilt() {
  auto buffer = std::make_unique<QString>(Numbered(QString(), kManyTexts).join(QString()));
  QStringList views;
  views.reserve(kManyTexts);
  for (qsizetype at = 0; at + 8 <= buffer->size(); at += 8) {
    views.append(QString::fromRawData(buffer->constData() + at, 8));
  }
  {
    TextListModel model;
    model.SetTexts(views);
    model.BuildIndexInBackground();
  }
  buffer.reset();
}

// A column that reads a buffer in place, as the tables' columns read the tables' text: the lists
// and the index building on a worker keep the buffer, and a text taken from a list does not.
// A sanitizer build shows any read of the freed buffer.
void ListBoxTest::keepsWhatItsTextsReadAlive() {
  QString joined;  // kManyTexts texts of 8 characters: "00000000", "00000001", ...
  for (int i = 0; i < kManyTexts; ++i) {
    joined += QStringLiteral("%1").arg(i, 8, 10, QLatin1Char('0'));
  }
  auto buffer = std::make_shared<const QString>(QString(joined.constData(), joined.size()));
  const std::weak_ptr<const QString> watch = buffer;
  const TextColumn::Reader read = [](const void* records, qsizetype i) {
    return QString::fromRawData(static_cast<const QChar*>(records) + 8 * i, 8);
  };
  const auto inBuffer = [begin = reinterpret_cast<std::uintptr_t>(buffer->constData()),
                         end = reinterpret_cast<std::uintptr_t>(
                             buffer->constData() + buffer->size())](const QString& text) {
    const auto at = reinterpret_cast<std::uintptr_t>(text.constData());
    return at >= begin && at < end;
  };
  ListBox list;
  list.SetTexts(TextColumn(TextColumn(buffer->constData(), kManyTexts, read), buffer))
      .BuildIndexInBackground();
  buffer.reset();
  QVERIFY(!watch.expired());

  const QString last = list.ItemText(kManyTexts - 1);
  const QString found = list.ItemText(FindListItem(list, last, FindMode::Exact));
  QVERIFY(!inBuffer(last));
  QVERIFY(!inBuffer(found));
  list.SetTexts(QStringList());
  QTRY_VERIFY(watch.expired());  // once the worker, too, has let it go
  QCOMPARE(last, QStringLiteral("00031999"));
  QCOMPARE(found, last);
}

}  // namespace mobloc::test

QTEST_MAIN(mobloc::test::ListBoxTest)

#include "test_list_box.moc"
