<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ja_JP" sourcelanguage="en">
<context>
    <name>CommandLine</name>
    <message>
        <source>error %1: %2 (indexing the tables)</source>
        <translation>エラー %1: %2（表の索引を作成中）</translation>
    </message>
    <message>
        <source>error %1: %2</source>
        <translation>エラー %1: %2</translation>
    </message>
    <message>
        <source>%1: no errors or warnings</source>
        <translation>%1: エラーも警告もありません</translation>
    </message>
    <message>
        <source>%1: %2 error(s), %3 warning(s)</source>
        <translation>%1: エラー %2 件、警告 %3 件</translation>
    </message>
    <message>
        <source>%1:%2: not a text script: the line holds a NUL byte (a binary or UTF-16 file)</source>
        <translation>%1:%2: テキストのスクリプトではありません: 行に NUL バイトがあります（バイナリか UTF-16 のファイル）</translation>
    </message>
    <message>
        <source>cannot write the findings to standard output</source>
        <translation>検査の結果を標準出力に書き込めません</translation>
    </message>
    <message>
        <source>--format takes gnu, json or sarif, not %1</source>
        <translation>--format には gnu、json、sarif のどれかを指定します（%1 ではなく）</translation>
    </message>
    <message>
        <source>--disable: no kind of finding is called %1 (the README lists them)</source>
        <translation>--disable: %1 という種類の指摘はありません（種類の一覧は README にあります）</translation>
    </message>
    <message>
        <source>%1 needs a value</source>
        <translation>%1 には値が必要です</translation>
    </message>
    <message>
        <source>--tables needs a folder</source>
        <translation>--tables にはフォルダーを指定します</translation>
    </message>
    <message>
        <source>check each script against the two tables, without a window; print
SCRIPT:LINE: error: MESSAGE or SCRIPT:LINE: warning: MESSAGE for each
finding, and a summary of each script on standard error. Exit status 0
when no script has an error, 1 when one has, 2 when a table or a script
cannot be read.</source>
        <translation>ウィンドウを開かずに、各スクリプトを二つの表と照らし合わせて検査します。指摘ごとに
スクリプト:行: error: 内容 か スクリプト:行: warning: 内容 を出力し、スクリプトごとの
集計を標準エラーに出します。終了ステータスは、エラーのあるスクリプトがなければ 0、
あれば 1、表やスクリプトを読めなければ 2 です。</translation>
    </message>
    <message>
        <source>with --check: exit status 1 for warnings too</source>
        <translation>--check と使います: 警告だけでも終了ステータスを 1 にします</translation>
    </message>
    <message>
        <source>with --check: the findings as above (gnu), one JSON object a line
(json) or one SARIF 2.1.0 log (sarif)</source>
        <translation>--check と使います: 指摘を上の形式（gnu）、1行に一つの JSON オブジェクト（json）、
または SARIF 2.1.0 のログ一つ（sarif）で出力します</translation>
    </message>
    <message>
        <source>with --check: the tables and MAPDATA/ of DIR instead of the current
folder</source>
        <translation>--check と使います: 今のフォルダーではなく、フォルダー DIR の表と MAPDATA/ を使います</translation>
    </message>
    <message>
        <source>with --check: leave out the findings of these kinds (the README lists
them; a comment line &quot;// mobloc-check: disable-next-line KIND&quot; does so
for the line after it)</source>
        <translation>--check と使います: これらの種類の指摘を出しません（種類の一覧は README にあります。
コメント行「// mobloc-check: disable-next-line 種類」は次の行だけで出しません）</translation>
    </message>
    <message>
        <source>show this text</source>
        <translation>この説明を表示します</translation>
    </message>
    <message>
        <source>show the version</source>
        <translation>バージョンを表示します</translation>
    </message>
    <message>
        <source>show the report of mobloc-launch in a message box, for a start from
the desktop menu, and exit</source>
        <translation>mobloc-launch の報告をメッセージボックスに表示して終了します（デスクトップの
メニューから起動したとき用）</translation>
    </message>
    <message>
        <source>--show-launch-failure needs the report to show</source>
        <translation>--show-launch-failure には表示する報告が必要です</translation>
    </message>
    <message>
        <source>unknown option %1 (mobloc --help lists the options)</source>
        <translation>%1 というオプションはありません（オプションの一覧は mobloc --help で表示します）</translation>
    </message>
    <message>
        <source>%1 is an option of --check</source>
        <translation>%1 は --check のオプションです</translation>
    </message>
    <message>
        <source>--check needs at least one script (mobloc --help shows how)</source>
        <translation>--check にはスクリプトを一つ以上指定します（使い方は mobloc --help で表示します）</translation>
    </message>
    <message>
        <source>the editor opens one script at a time (mobloc --check takes several)</source>
        <translation>エディターが開くスクリプトは一度に一つです（mobloc --check なら複数を指定できます）</translation>
    </message>
    <message>
        <source>start the editor with its save that keeps comments checked (menu
&quot;for Professional&quot;): Ctrl+W and save as then write the file as it
was read, each changed data line replaced in place, comment lines,
blank lines and line ends kept</source>
        <translation>「コメントと空行を残して保存」（メニュー「for Professional」）にチェックを入れてエディターを
起動します。Ctrl+W と名前を付けて保存は、読み込んだときのままファイルを書き、変更したデータ行
だけをその場で置き換え、コメント行、空行、行末を残します</translation>
    </message>
    <message>
        <source>Usage: mobloc [--keep-comments] [--no-journal] [SCRIPT]
       mobloc --check [OPTION...] SCRIPT...
       mobloc --help | --version

Without arguments mobloc starts the editor of monster allocation scripts in the current
folder, which holds mapnametable.dat, mob_stat_db.txt and MAPDATA/. Given a SCRIPT, the
editor then opens it as Ctrl+O does (a relative path is taken from the current folder).
</source>
        <translation>使い方: mobloc [--keep-comments] [--no-journal] [スクリプト]
        mobloc --check [オプション...] スクリプト...
        mobloc --help | --version

引数なしでは、今のフォルダーでモンスター配置スクリプトのエディターを起動します。そのフォルダーには
mapnametable.dat、mob_stat_db.txt、MAPDATA/ が必要です。スクリプトを指定すると、起動後に
Ctrl+O と同じように開きます（相対パスは今のフォルダーから見たものです）。
</translation>
    </message>
    <message>
        <source>keep no journal of unsaved changes in this run, and offer none that an
earlier run kept (they stay for a later run)</source>
        <translation>この回は保存していない変更のジャーナルを書かず、前回のジャーナルも提示しません
（前回のものは次の回のために残ります）</translation>
    </message>
</context>
<context>
    <name>RuntimeError</name>
    <message>
        <source>Overflow</source>
        <translation>オーバーフローしました</translation>
    </message>
    <message>
        <source>Out of memory</source>
        <translation>メモリが不足しています</translation>
    </message>
    <message>
        <source>Subscript out of range</source>
        <translation>インデックスが有効範囲にありません</translation>
    </message>
    <message>
        <source>Type mismatch</source>
        <translation>型が一致しません</translation>
    </message>
    <message>
        <source>Bad file name or number</source>
        <translation>ファイル名または番号が不正です</translation>
    </message>
    <message>
        <source>File not found</source>
        <translation>ファイルが見つかりません</translation>
    </message>
    <message>
        <source>Input past end of file</source>
        <translation>ファイルの終わりを超えて読み込もうとしました</translation>
    </message>
    <message>
        <source>Path not found</source>
        <translation>パスが見つかりません</translation>
    </message>
    <message>
        <source>Invalid property value</source>
        <translation>プロパティの値が無効です</translation>
    </message>
    <message>
        <source>Invalid picture</source>
        <translation>ピクチャが無効です</translation>
    </message>
    <message>
        <source>Device I/O error</source>
        <translation>デバイス I/O エラーです</translation>
    </message>
    <message>
        <source>Disk full</source>
        <translation>ディスクがいっぱいです</translation>
    </message>
    <message>
        <source>Permission denied</source>
        <translation>書き込みできません</translation>
    </message>
    <message>
        <source>Path/File access error</source>
        <translation>パス名が無効です</translation>
    </message>
    <message>
        <source>The last load of this script did not complete</source>
        <translation>このスクリプトの前回の読み込みは完了していません</translation>
    </message>
    <message>
        <source>Character not available in code page 932</source>
        <translation>コードページ 932 にない文字です</translation>
    </message>
    <message>
        <source>Application-defined or object-defined error</source>
        <translation>アプリケーション定義またはオブジェクト定義のエラーです</translation>
    </message>
</context>
</TS>
