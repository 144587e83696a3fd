#pragma once

#include <QString>
#include <QStringList>

namespace mobloc {

// The texts of the line table window, its batch change dialog and the undo history's steps.
// Counts of lines are written with a comma every three digits ("9,999").

// A count of lines as these texts write it.
QString GroupedCount(int count);

// The window: its caption "行の一覧"; the headings of its columns, in the order of the
// model's columns; the mark of a changed line; the line beneath the table ("9,999 行中 24
// 行": of all lines, those shown); the filter box's name as assistive technology reads it, and
// its placeholder and tooltip, which give the filter's syntax; the check box "変更した行だけ"
// and the button "一括変更…".
QString LineTableTitle();
QStringList LineTableHeadings();
QString ChangedLineMark();
QString ChangedMarkToolTip();
QString LineCountText(int total, int shown);
QString LineFilterName();
QString LineFilterPlaceholder();
QString LineFilterHelp();
QString ChangedOnlyCaption();
QString BatchButtonCaption();

// The undo history: the menu items' and buttons' captions, bare ("元に戻す", "やり直し") or
// naming the step they take ("元に戻す: 更新 No.12"), and the steps' names: an update of the
// line numbered `number` as the line list numbers it, a batch change of `count` lines, the
// restore of `count` lines from the journal of unsaved changes.
QString UndoCaption(const QString& step = {});
QString RedoCaption(const QString& step = {});
QString UpdateStepName(int number);
QString BatchStepName(int count);
QString RestoreStepName(int count);

// The batch change dialog.
QString BatchDialogTitle();
// What it acts on: the selected lines, or every line the filter shows.
QString BatchTargetSelected(int count);
QString BatchTargetShown(int count);
// The things it can change, by name ("配置数"), and the range of whole numbers each takes
// ("0〜200").
enum class BatchField { Count, Interval1, Interval2, Kind, Monster, MoveX, MoveY, RangeX, RangeY };
QString BatchFieldName(BatchField field);
QString BatchRangeHint(int least, int most);
// The move: its check box ("X と Y を動かす") and the captions of its two amounts.
QString BatchMoveLabel();
QString BatchMoveXLabel();
QString BatchMoveYLabel();
QString BatchApplyCaption();
QString BatchCancelCaption();
QString BatchPreviewHeadings(int column);
// A monster as the dialog's list offers it: its ID and its name.
QString BatchMonsterItem(const QString& id, const QString& name);

// Refusals, shown in the dialog itself.
QString BatchNothingChosen();
QString BatchNotWholeInRange(BatchField field, int least, int most);
QString BatchKindRefused();
QString BatchNoMonster();
QString BatchMonsterNameBreaksLine(const QString& name);
QString BatchMonsterIdMisread(const QString& id, int length);
QString BatchUnencodable(int number);

// The preview: how many lines change, stay or are left out, and why.
QString BatchChanges(int count);
QString BatchNoChanges();
QString BatchSame(int count);
QString BatchLeftOutPieces(int count);
QString BatchLeftOutShape(int count);
QString BatchLeftOutPlace(int count);
QString BatchPreviewMore(int count);

}  // namespace mobloc
