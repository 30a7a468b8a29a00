<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ja">
<context>
    <name>CodePages</name>
    <message>
        <source>Japanese (Shift-JIS)</source>
        <translation>日本語 (Shift-JIS)</translation>
    </message>
    <message>
        <source>Simplified Chinese (GBK)</source>
        <translation>簡体字中国語 (GBK)</translation>
    </message>
    <message>
        <source>Korean</source>
        <translation>韓国語</translation>
    </message>
    <message>
        <source>Traditional Chinese (Big5)</source>
        <translation>繁体字中国語 (Big5)</translation>
    </message>
    <message>
        <source>Western European</source>
        <translation>西ヨーロッパ言語</translation>
    </message>
    <message>
        <source>Central European</source>
        <translation>中央ヨーロッパ言語</translation>
    </message>
    <message>
        <source>Cyrillic</source>
        <translation>キリル文字</translation>
    </message>
    <message>
        <source>Greek</source>
        <translation>ギリシャ語</translation>
    </message>
    <message>
        <source>Turkish</source>
        <translation>トルコ語</translation>
    </message>
    <message>
        <source>Hebrew</source>
        <translation>ヘブライ語</translation>
    </message>
    <message>
        <source>Arabic</source>
        <translation>アラビア語</translation>
    </message>
    <message>
        <source>Baltic</source>
        <translation>バルト言語</translation>
    </message>
    <message>
        <source>Vietnamese</source>
        <translation>ベトナム語</translation>
    </message>
    <message>
        <source>Thai</source>
        <translation>タイ語</translation>
    </message>
</context>
<context>
    <name>Dialogs</name>
    <message>
        <source>Warning</source>
        <translation>警告</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>エラー</translation>
    </message>
    <message>
        <source>Information</source>
        <translation>情報</translation>
    </message>
    <message>
        <source>Confirmation</source>
        <translation>確認</translation>
    </message>
    <message>
        <source>&amp;Yes</source>
        <translation>はい(&amp;Y)</translation>
    </message>
    <message>
        <source>&amp;No</source>
        <translation>いいえ(&amp;N)</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>キャンセル</translation>
    </message>
</context>
<context>
    <name>Strings</name>
    <message>
        <source>Directory does not contain an RM2k project.</source>
        <translation>このフォルダには RM2k のプロジェクトがありません。</translation>
    </message>
    <message>
        <source>In folder</source>
        <translation>フォルダ</translation>
    </message>
    <message>
        <source>&lt;no database found&gt;</source>
        <translation>&lt;データベースが見つかりません&gt;</translation>
    </message>
    <message>
        <source>B</source>
        <translation>B</translation>
    </message>
    <message>
        <source>kB</source>
        <translation>kB</translation>
    </message>
    <message>
        <source>MB</source>
        <translation>MB</translation>
    </message>
    <message>
        <source>GB</source>
        <translation>GB</translation>
    </message>
    <message>
        <source>TB</source>
        <translation>TB</translation>
    </message>
    <message>
        <source>&lt;no project chosen&gt;</source>
        <translation>&lt;プロジェクト未選択&gt;</translation>
    </message>
    <message>
        <source>WARNING: No database file could be found in your project.<byte value="xd"/>
This means your project is corrupted or no valid RM2k project.<byte value="xd"/>
(RM2k3 isn&apos;t officially supported.)</source>
        <translation>警告: プロジェクトにデータベースファイルが見つかりません。<byte value="xd"/>
プロジェクトが壊れているか、有効な RM2k のプロジェクトではありません。<byte value="xd"/>
(RM2k3 は正式にはサポートされていません。)</translation>
    </message>
    <message>
        <source>WARNING: Your project doesn&apos;t contain any map files.<byte value="xd"/>
This means your project is corrupted or no valid RM2k project.<byte value="xd"/>
(RM2k3 isn&apos;t officially supported.)</source>
        <translation>警告: プロジェクトにマップファイルがありません。<byte value="xd"/>
プロジェクトが壊れているか、有効な RM2k のプロジェクトではありません。<byte value="xd"/>
(RM2k3 は正式にはサポートされていません。)</translation>
    </message>
    <message>
        <source>&lt;no maps found&gt;</source>
        <translation>&lt;マップが見つかりません&gt;</translation>
    </message>
    <message>
        <source>yes</source>
        <translation>はい</translation>
    </message>
    <message>
        <source>no</source>
        <translation>いいえ</translation>
    </message>
    <message>
        <source>Rename Project</source>
        <translation>プロジェクト名の変更</translation>
    </message>
    <message>
        <source>Please enter the desired new name for your project:</source>
        <translation>プロジェクトの新しい名前を入力してください:</translation>
    </message>
    <message>
        <source>Your project has successfully been renamed!</source>
        <translation>プロジェクト名を変更しました。</translation>
    </message>
    <message>
        <source>Your project could not be renamed.</source>
        <translation>プロジェクト名を変更できませんでした。</translation>
    </message>
    <message>
        <source>Your project wasn&apos;t renamed.</source>
        <translation>プロジェクト名は変更されませんでした。</translation>
    </message>
    <message>
        <source>Rename Project Folder</source>
        <translation>プロジェクトフォルダ名の変更</translation>
    </message>
    <message>
        <source>Please enter a new folder name for your project to be stored in:</source>
        <translation>プロジェクトを保存するフォルダの新しい名前を入力してください:</translation>
    </message>
    <message>
        <source>Your project folder has successfully been renamed!</source>
        <translation>プロジェクトフォルダの名前を変更しました。</translation>
    </message>
    <message>
        <source>Your project folder could not be renamed.<byte value="xd"/>
Please check you haven&apos;t used any of the<byte value="xd"/>
following characters in your new folder name.<byte value="xd"/>
Forbidden characters are: \ / : * ? &quot; &lt; &gt; |</source>
        <translation>プロジェクトフォルダの名前を変更できませんでした。<byte value="xd"/>
新しいフォルダ名に次の文字を<byte value="xd"/>
使っていないか確かめてください。<byte value="xd"/>
使えない文字: \ / : * ? &quot; &lt; &gt; |</translation>
    </message>
    <message>
        <source>Your project folder wasn&apos;t renamed.</source>
        <translation>プロジェクトフォルダの名前は変更されませんでした。</translation>
    </message>
    <message>
        <source>The executable has successfully been patched.<byte value="xd"/>
It will require harmony.dll from now on.</source>
        <translation>実行ファイルにパッチを当てました。<byte value="xd"/>
今後は harmony.dll が必要です。</translation>
    </message>
    <message>
        <source>The executable couldn&apos;t be patched.</source>
        <translation>実行ファイルにパッチを当てられませんでした。</translation>
    </message>
    <message>
        <source>The executable wasn&apos;t patched.</source>
        <translation>実行ファイルにパッチは当てられませんでした。</translation>
    </message>
    <message>
        <source>Does your project require files from the RTP?<byte value="xd"/>
If you say &apos;no&apos; here wrongly, your game might crash!</source>
        <translation>プロジェクトに RTP のファイルが必要ですか?<byte value="xd"/>
誤って「いいえ」と答えると、ゲームが異常終了することがあります。</translation>
    </message>
    <message>
        <source>Your project&apos;s RTP requirement has successfully been changed!</source>
        <translation>プロジェクトの RTP 要否を変更しました。</translation>
    </message>
    <message>
        <source>Your project&apos;s RTP requirement could not be changed.</source>
        <translation>プロジェクトの RTP 要否を変更できませんでした。</translation>
    </message>
    <message>
        <source>Your project&apos;s RTP requirement wasn&apos;t changed.</source>
        <translation>プロジェクトの RTP 要否は変更されませんでした。</translation>
    </message>
    <message>
        <source>Your project folder could not be renamed.<byte value="xd"/>
A file or folder of that name already exists<byte value="xd"/>
(letter case does not count).</source>
        <translation>プロジェクトフォルダの名前を変更できませんでした。<byte value="xd"/>
同じ名前のファイルかフォルダがすでにあります<byte value="xd"/>
(大文字と小文字は区別されません)。</translation>
    </message>
    <message>
        <source>Your project folder could not be renamed.<byte value="xd"/>
You have no permission to rename it.</source>
        <translation>プロジェクトフォルダの名前を変更できませんでした。<byte value="xd"/>
名前を変更する権限がありません。</translation>
    </message>
    <message>
        <source>Your project folder could not be renamed.<byte value="xd"/>
The project folder no longer exists.</source>
        <translation>プロジェクトフォルダの名前を変更できませんでした。<byte value="xd"/>
プロジェクトフォルダがもうありません。</translation>
    </message>
    <message>
        <source>Your project folder could not be renamed.<byte value="xd"/>
The name cannot be used: </source>
        <translation>プロジェクトフォルダの名前を変更できませんでした。<byte value="xd"/>
この名前は使えません: </translation>
    </message>
    <message>
        <source>Your project folder could not be renamed.<byte value="xd"/>
The reason: </source>
        <translation>プロジェクトフォルダの名前を変更できませんでした。<byte value="xd"/>
理由: </translation>
    </message>
    <message>
        <source>This project no longer exists where it was listed.<byte value="xd"/>
The list of projects is read anew.<byte value="xd"/>
<byte value="xd"/>
</source>
        <translation>このプロジェクトは一覧にあった場所にもうありません。<byte value="xd"/>
プロジェクトの一覧を読み直します。<byte value="xd"/>
<byte value="xd"/>
</translation>
    </message>
    <message>
        <source>&lt;no projects in this folder&gt;</source>
        <translation>&lt;このフォルダにプロジェクトはありません&gt;</translation>
    </message>
    <message>
        <source>&lt;this folder is a project&gt;</source>
        <translation>&lt;このフォルダはプロジェクトです&gt;</translation>
    </message>
    <message>
        <source>Choose the folder that holds your project folders.</source>
        <translation>プロジェクトフォルダが入っているフォルダを選んでください。</translation>
    </message>
    <message>
        <source>Choose the folder that holds this project, one level up.</source>
        <translation>このプロジェクトが入っている、一つ上のフォルダを選んでください。</translation>
    </message>
    <message>
        <source>Check game files…</source>
        <translation>ゲームファイルの確認…</translation>
    </message>
    <message>
        <source>Check Game Files</source>
        <translation>ゲームファイルの確認</translation>
    </message>
    <message>
        <source>Reading the game&apos;s data and looking for every file it names...</source>
        <translation>ゲームのデータを読み、その中で使われているファイルを探しています...</translation>
    </message>
    <message>
        <source>Cancelling...</source>
        <translation>中止しています...</translation>
    </message>
    <message>
        <source>Every file the game refers to is there.</source>
        <translation>ゲームが使うファイルはすべてそろっています。</translation>
    </message>
    <message>
        <source>Files are missing, or the game&apos;s data is damaged: the missing files come first below.</source>
        <translation>ファイルが足りないか、ゲームのデータが壊れています。足りないファイルを先に示します。</translation>
    </message>
    <message>
        <source>The check was cancelled before every map was read.</source>
        <translation>すべてのマップを読む前に確認を中止しました。</translation>
    </message>
    <message>
        <source>The game&apos;s files could not be checked: </source>
        <translation>ゲームのファイルを確認できませんでした: </translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>キャンセル</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>閉じる</translation>
    </message>
    <message>
        <source>Code page…</source>
        <translation>コードページ…</translation>
    </message>
    <message>
        <source>Code Page</source>
        <translation>コードページ</translation>
    </message>
    <message>
        <source>The code page the game&apos;s texts are written in, declared for the players in RPG_RT.ini ([EasyRPG] Encoding):</source>
        <translation>ゲームのテキストのコードページ (RPG_RT.ini の [EasyRPG] Encoding でプレイヤーに伝えます):</translation>
    </message>
    <message>
        <source>None declared: the locale&apos;s, </source>
        <translation>指定なし: ロケールのもの、</translation>
    </message>
    <message>
        <source> (the guess from the game&apos;s texts)</source>
        <translation> (ゲームのテキストからの推定)</translation>
    </message>
    <message>
        <source> (declared now)</source>
        <translation> (現在の指定)</translation>
    </message>
    <message>
        <source>The game&apos;s code page has been changed.<byte value="xd"/>
Its title now reads: </source>
        <translation>ゲームのコードページを変更しました。<byte value="xd"/>
タイトルは次のとおりです: </translation>
    </message>
    <message>
        <source>The game&apos;s code page wasn&apos;t changed.</source>
        <translation>ゲームのコードページは変更されませんでした。</translation>
    </message>
    <message>
        <source>The game&apos;s code page could not be changed.</source>
        <translation>ゲームのコードページを変更できませんでした。</translation>
    </message>
    <message>
        <source>&lt;project removed&gt;</source>
        <translation>&lt;プロジェクトは削除されました&gt;</translation>
    </message>
    <message>
        <source>&lt;this project was removed: choose another one&gt;</source>
        <translation>&lt;このプロジェクトは削除されました。ほかを選んでください&gt;</translation>
    </message>
    <message>
        <source>&lt;this folder does not exist&gt;</source>
        <translation>&lt;このフォルダはありません&gt;</translation>
    </message>
    <message>
        <source>Choose a folder that exists and holds your project folders.</source>
        <translation>プロジェクトフォルダが入っている、実在するフォルダを選んでください。</translation>
    </message>
    <message>
        <source>&lt;this folder cannot be read&gt;</source>
        <translation>&lt;このフォルダは読めません&gt;</translation>
    </message>
    <message>
        <source>Choose the projects folder</source>
        <translation>プロジェクトフォルダの選択</translation>
    </message>
    <message>
        <source>Select a folder which contains one or more RPG Maker projects. Don&apos;t select the directory of the project itself!</source>
        <translation>RPG ツクールのプロジェクトが一つ以上入っているフォルダを選んでください。プロジェクト自体のフォルダは選ばないでください。</translation>
    </message>
    <message>
        <source>Click here to select a folder.</source>
        <translation>ここをクリックしてフォルダを選びます。</translation>
    </message>
    <message>
        <source>About Keldrin 2000...</source>
        <translation>Keldrin 2000 について...</translation>
    </message>
    <message>
        <source>Keldrin 2000<byte value="xd"/>
Version %1<byte value="xd"/>
<byte value="xd"/>
Projects of RPG Maker 2000 and 2003.</source>
        <translation>Keldrin 2000<byte value="xd"/>
バージョン %1<byte value="xd"/>
<byte value="xd"/>
RPG ツクール 2000 と 2003 のプロジェクト。</translation>
    </message>
    <message>
        <source><byte value="xd"/>
The reason: </source>
        <translation><byte value="xd"/>
理由: </translation>
    </message>
    <message>
        <source>Your project folder could not be renamed.<byte value="xd"/>
The name is empty.</source>
        <translation>プロジェクトフォルダの名前を変更できませんでした。<byte value="xd"/>
名前が空です。</translation>
    </message>
    <message>
        <source>Cannot write to %1</source>
        <translation>%1 に書き込めません</translation>
    </message>
    <message>
        <source>Application Error</source>
        <translation>アプリケーションエラー</translation>
    </message>
    <message>
        <source>Exception in module %1.
%2</source>
        <translation>モジュール %1 で例外が発生しました。
%2</translation>
    </message>
    <message>
        <source>Projects folder</source>
        <translation>プロジェクトフォルダ</translation>
    </message>
    <message>
        <source>The folder that holds your project folders. Double-click or press the button to choose another.</source>
        <translation>プロジェクトフォルダが入っているフォルダ。ダブルクリックするかボタンを押すと、ほかのフォルダを選べます。</translation>
    </message>
    <message>
        <source>Project</source>
        <translation>プロジェクト</translation>
    </message>
    <message>
        <source>The projects in the folder, by title and folder name.</source>
        <translation>フォルダ内のプロジェクト (タイトルとフォルダ名)。</translation>
    </message>
    <message>
        <source>Game title</source>
        <translation>ゲームタイトル</translation>
    </message>
    <message>
        <source>Icon of the game</source>
        <translation>ゲームのアイコン</translation>
    </message>
</context>
<context>
    <name>TKeldrinForm</name>
    <message>
        <source>Keldrin 2000</source>
        <translation>Keldrin 2000</translation>
    </message>
    <message>
        <source>Choose Project:</source>
        <translation>プロジェクト:</translation>
    </message>
    <message>
        <source>Choose one of the games that have been found in your projects&apos; folder.</source>
        <translation>プロジェクトフォルダで見つかったゲームから一つを選んでください。</translation>
    </message>
    <message>
        <source>Projects&apos; Directory:</source>
        <translation>フォルダ:</translation>
    </message>
    <message>
        <source>Directory containing  the folders of your Projects</source>
        <translation>プロジェクトのフォルダが入っているフォルダ</translation>
    </message>
    <message>
        <source>Click on this box to show a choice of games available.</source>
        <translation>ここをクリックすると、選べるゲームが表示されます。</translation>
    </message>
    <message>
        <source>Click the ellipsis on the right to select a folder.</source>
        <translation>右の「...」をクリックしてフォルダを選びます。</translation>
    </message>
    <message>
        <source>Project Information</source>
        <translation>プロジェクト情報</translation>
    </message>
    <message>
        <source>Files Count:</source>
        <translation>ファイル数:</translation>
    </message>
    <message>
        <source>Shows the number of files in your selected project.</source>
        <translation>選んだプロジェクトのファイル数です。</translation>
    </message>
    <message>
        <source>&lt;no project chosen&gt;</source>
        <translation>&lt;プロジェクト未選択&gt;</translation>
    </message>
    <message>
        <source>Project Size:</source>
        <translation>サイズ:</translation>
    </message>
    <message>
        <source>Shows the size of all files contained in your project.</source>
        <translation>プロジェクトの全ファイルのサイズです。</translation>
    </message>
    <message>
        <source>Database Size:</source>
        <translation>データベース:</translation>
    </message>
    <message>
        <source>Shows the size of your project&apos;s database.</source>
        <translation>プロジェクトのデータベースのサイズです。</translation>
    </message>
    <message>
        <source>Map count:</source>
        <translation>マップ数:</translation>
    </message>
    <message>
        <source>Shows the number of maps in your project.</source>
        <translation>プロジェクトのマップ数です。</translation>
    </message>
    <message>
        <source>RTP required:</source>
        <translation>RTP 必要:</translation>
    </message>
    <message>
        <source>Shows whether your project&apos;s ini file states that the RTP is needed for running it or not.</source>
        <translation>プロジェクトの ini ファイルで、実行に RTP が必要とされているかどうかです。</translation>
    </message>
    <message>
        <source>Actions</source>
        <translation>操作</translation>
    </message>
    <message>
        <source>Rename Project...</source>
        <translation>名前の変更...</translation>
    </message>
    <message>
        <source>Change the Title of your project as shown in the window&apos;s title bar.</source>
        <translation>ウィンドウのタイトルバーに表示されるプロジェクトのタイトルを変更します。</translation>
    </message>
    <message>
        <source>Rename Folder...</source>
        <translation>フォルダ名変更...</translation>
    </message>
    <message>
        <source>Change the name of the folder in which your project is saved.</source>
        <translation>プロジェクトを保存しているフォルダの名前を変更します。</translation>
    </message>
    <message>
        <source>Change RTP req.</source>
        <translation>RTP 要否変更</translation>
    </message>
    <message>
        <source>Change the setting in the ini file of your project whether the RTP is needed or not. (Careful use!)</source>
        <translation>プロジェクトの ini ファイルで RTP が必要かどうかの設定を変更します。(注意して使ってください)</translation>
    </message>
    <message>
        <source>Launch</source>
        <translation>起動</translation>
    </message>
    <message>
        <source>Debug Mode</source>
        <translation>デバッグ</translation>
    </message>
    <message>
        <source>Check to launch your game in debug / test play mode.</source>
        <translation>ゲームをデバッグ (テストプレイ) モードで起動するときに選びます。</translation>
    </message>
    <message>
        <source>Show Title</source>
        <translation>タイトル表示</translation>
    </message>
    <message>
        <source>Show the title screen of your game (when run in debug mode).</source>
        <translation>ゲームのタイトル画面を表示します (デバッグ時)。</translation>
    </message>
    <message>
        <source>Windowed</source>
        <translation>ウィンドウ</translation>
    </message>
    <message>
        <source>Start your game in window mode (when run in debug mode).</source>
        <translation>ゲームをウィンドウモードで起動します (デバッグ時)。</translation>
    </message>
    <message>
        <source>Start Game</source>
        <translation>ゲーム開始</translation>
    </message>
    <message>
        <source>Patch 2k3 game &gt; 1.0.4 to use harmony.dll</source>
        <translation>2k3 ゲーム &gt; 1.0.4 を harmony.dll 用にパッチ</translation>
    </message>
    <message>
        <source>Patch the game&apos;s RPG_RT.exe so that it loads harmony.dll for its music and sound.</source>
        <translation>ゲームの RPG_RT.exe にパッチを当て、音楽と効果音に harmony.dll を読み込むようにします。</translation>
    </message>
</context>
<context>
    <name>TSelLangDlg</name>
    <message>
        <source>Select Language</source>
        <translation>言語の選択</translation>
    </message>
    <message>
        <source>Select the language</source>
        <translation>言語を選んでください</translation>
    </message>
    <message>
        <source>German</source>
        <translation>ドイツ語</translation>
    </message>
    <message>
        <source>English</source>
        <translation>英語</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>キャンセル</translation>
    </message>
    <message>
        <source>This will patch your project&apos;s executable to use harmony.dll for audio output instead of the default built-in functions.

Select the language to be used by your patched executable (only the error message if harmony.dll cannot be found will use this setting), or click cancel if you don&apos;t want to apply the patch now.</source>
        <translation>プロジェクトの実行ファイルにパッチを当て、音の出力に内蔵の機能ではなく harmony.dll を使うようにします。

パッチを当てた実行ファイルが使う言語を選んでください (harmony.dll が見つからないときのエラーメッセージだけに使われます)。今パッチを当てない場合はキャンセルを押してください。</translation>
    </message>
</context>
</TS>
