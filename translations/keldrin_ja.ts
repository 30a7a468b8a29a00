<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ja">
<context>
    <name>AssetKinds</name>
    <message>
        <source>Battle backgrounds</source>
        <translation>戦闘背景</translation>
    </message>
    <message>
        <source>Battle animations</source>
        <translation>戦闘アニメーション</translation>
    </message>
    <message>
        <source>Battle animations 2</source>
        <translation>戦闘アニメーション 2</translation>
    </message>
    <message>
        <source>Battle characters</source>
        <translation>戦闘キャラクター</translation>
    </message>
    <message>
        <source>Battle weapons</source>
        <translation>戦闘武器</translation>
    </message>
    <message>
        <source>Walking graphics</source>
        <translation>歩行グラフィック</translation>
    </message>
    <message>
        <source>Tile sets</source>
        <translation>チップセット</translation>
    </message>
    <message>
        <source>Faces</source>
        <translation>顔グラフィック</translation>
    </message>
    <message>
        <source>Screen frames</source>
        <translation>画面フレーム</translation>
    </message>
    <message>
        <source>Game over screens</source>
        <translation>ゲームオーバー画面</translation>
    </message>
    <message>
        <source>Monsters</source>
        <translation>モンスター</translation>
    </message>
    <message>
        <source>Music</source>
        <translation>音楽</translation>
    </message>
    <message>
        <source>Panoramas</source>
        <translation>遠景</translation>
    </message>
    <message>
        <source>Pictures</source>
        <translation>ピクチャー</translation>
    </message>
    <message>
        <source>Sound effects</source>
        <translation>効果音</translation>
    </message>
    <message>
        <source>System graphics</source>
        <translation>システムグラフィック</translation>
    </message>
    <message>
        <source>Battle system graphics</source>
        <translation>戦闘システムグラフィック</translation>
    </message>
    <message>
        <source>Title screens</source>
        <translation>タイトル画面</translation>
    </message>
    <message>
        <source>Movies</source>
        <translation>ムービー</translation>
    </message>
    <message>
        <source>Fonts</source>
        <translation>フォント</translation>
    </message>
    <message>
        <source>%1 (%2)</source>
        <comment>a kind of file and its folder</comment>
        <translation>%1（%2）</translation>
    </message>
</context>
<context>
    <name>CheckReport</name>
    <message>
        <source>Maps read</source>
        <translation>読み込んだマップ</translation>
    </message>
    <message>
        <source>%v of %m maps read</source>
        <translation>%m 個中 %v 個のマップを読み込み済み</translation>
    </message>
    <message>
        <source>File or place</source>
        <translation>ファイルまたは使用箇所</translation>
    </message>
    <message>
        <source>State</source>
        <translation>状態</translation>
    </message>
    <message>
        <source>Report</source>
        <translation>レポート</translation>
    </message>
    <message>
        <source>Run-time package folder…</source>
        <translation>ランタイムパッケージのフォルダー…</translation>
    </message>
    <message>
        <source>Make standalone…</source>
        <translation>単独で動くようにする…</translation>
    </message>
    <message>
        <source>Copy the files the game takes from the run-time package into the project, so it runs without it.</source>
        <translation>ゲームがランタイムパッケージから使っているファイルをプロジェクトにコピーし、パッケージなしで動くようにします。</translation>
    </message>
    <message>
        <source>Copy report</source>
        <translation>レポートをコピー</translation>
    </message>
    <message>
        <source>Save report…</source>
        <translation>レポートを保存…</translation>
    </message>
    <message>
        <source>Run-time package: %1</source>
        <translation>ランタイムパッケージ: %1</translation>
    </message>
    <message>
        <source>No run-time package was found on this computer; choose its folder if you have it.</source>
        <translation>このコンピューターにはランタイムパッケージが見つかりません。お持ちの場合はそのフォルダーを選んでください。</translation>
    </message>
    <message>
        <source>The check was cancelled before every map was read: files may be missing that this report does not name.</source>
        <translation>すべてのマップを読み込む前にチェックを中止しました。このレポートに載っていない不足ファイルがあるかもしれません。</translation>
    </message>
    <message>
        <source>One of the game&apos;s data files is missing or damaged: the game may not start, or stop where it needs it.</source>
        <translation>ゲームのデータファイルが 1 個ないか壊れています。ゲームが起動しないか、それが必要なところで止まるかもしれません。</translation>
    </message>
    <message numerus="yes">
        <source>%n of the game&apos;s data files are missing or damaged: the game may not start, or stop where it needs them.</source>
        <translation>
            <numerusform>ゲームのデータファイルが %n 個ないか壊れています。ゲームが起動しないか、それが必要なところで止まるかもしれません。</numerusform>
        </translation>
    </message>
    <message>
        <source>One file is missing: the game will stop when it needs it.</source>
        <translation>ファイルが 1 個ありません。ゲームはそれが必要になったところで止まります。</translation>
    </message>
    <message numerus="yes">
        <source>%n files are missing: the game will stop when it needs them.</source>
        <translation>
            <numerusform>ファイルが %n 個ありません。ゲームはそれが必要になったところで止まります。</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>The game says it needs no run-time package, so what is found only there counts as missing (%n files).</source>
        <translation>
            <numerusform>このゲームはランタイムパッケージ不要と設定されているため、パッケージにしかないファイルは不足として数えます（%n 個）。</numerusform>
        </translation>
    </message>
    <message>
        <source>The game relies on the run-time package for one file: players need it installed, or make the game standalone.</source>
        <translation>このゲームはファイル 1 個をランタイムパッケージに頼っています。プレイヤーがパッケージを入れておくか、ゲームを単独で動くようにしてください。</translation>
    </message>
    <message numerus="yes">
        <source>The game relies on the run-time package for %n files: players need it installed, or make the game standalone.</source>
        <translation>
            <numerusform>このゲームはファイル %n 個をランタイムパッケージに頼っています。プレイヤーがパッケージを入れておくか、ゲームを単独で動くようにしてください。</numerusform>
        </translation>
    </message>
    <message>
        <source>Every file the game uses is in the project.</source>
        <translation>ゲームが使うファイルはすべてプロジェクトにあります。</translation>
    </message>
    <message>
        <source>Nothing is missing.</source>
        <translation>不足しているものはありません。</translation>
    </message>
    <message>
        <source>missing</source>
        <translation>不足</translation>
    </message>
    <message>
        <source>only in the run-time package</source>
        <translation>ランタイムパッケージにのみあり</translation>
    </message>
    <message>
        <source>in the project</source>
        <translation>プロジェクトにあり</translation>
    </message>
    <message>
        <source>silence (no file needed)</source>
        <translation>無音（ファイル不要）</translation>
    </message>
    <message>
        <source>Game data</source>
        <translation>ゲームのデータ</translation>
    </message>
    <message numerus="yes">
        <source>%n damaged or missing</source>
        <translation>
            <numerusform>%n 個が壊れているか不足</numerusform>
        </translation>
    </message>
    <message>
        <source>from byte %1</source>
        <translation>%1 バイト目から</translation>
    </message>
    <message>
        <source>code page %1 cannot show this name; its bytes: %2</source>
        <translation>コードページ %1 ではこの名前を表示できません。バイト列: %2</translation>
    </message>
    <message numerus="yes">
        <source>and %n more</source>
        <translation>
            <numerusform>ほか %n 件</numerusform>
        </translation>
    </message>
    <message>
        <source>Names code page %1 cannot hold</source>
        <translation>コードページ %1 で表せない名前</translation>
    </message>
    <message>
        <source>the game cannot find these files</source>
        <translation>ゲームはこれらのファイルを見つけられません</translation>
    </message>
    <message>
        <source>Names that differ only in letter case</source>
        <translation>大文字と小文字だけが異なる名前</translation>
    </message>
    <message>
        <source>Windows keeps only one of each</source>
        <translation>Windows ではそれぞれ 1 つしか残りません</translation>
    </message>
    <message>
        <source>Choose the folder of the run-time package (the one that holds CharSet, Music, System and so on).</source>
        <translation>ランタイムパッケージのフォルダー（CharSet、Music、System などがあるフォルダー）を選んでください。</translation>
    </message>
    <message numerus="yes">
        <source>Copy the files the game takes from the run-time package (%n) into the project, and mark the game as needing no run-time package?</source>
        <translation>
            <numerusform>ゲームがランタイムパッケージから使っているファイル（%n 個）をプロジェクトにコピーし、ランタイムパッケージ不要と設定しますか？</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>The game holds every file it uses now, and needs no run-time package. Files copied into the project: %n (%1).</source>
        <translation>
            <numerusform>ゲームは使うファイルをすべて持つようになり、ランタイムパッケージは不要になりました。プロジェクトにコピーしたファイル: %n 個（%1）。</numerusform>
        </translation>
    </message>
    <message>
        <source>The game was not made standalone, and nothing was changed.</source>
        <translation>ゲームは単独で動くようになっておらず、何も変更していません。</translation>
    </message>
    <message>
        <source>The game was not made standalone, and what was copied could not all be removed again (making it standalone again completes the game once the reason is gone):</source>
        <translation>ゲームは単独で動くようになっておらず、コピーしたものをすべては削除できませんでした（原因を取り除いたあと、もう一度「単独で動くようにする」を実行すると、ゲームが完成します）：</translation>
    </message>
    <message>
        <source> - check.txt</source>
        <translation> - チェック.txt</translation>
    </message>
    <message>
        <source>Save report</source>
        <translation>レポートを保存</translation>
    </message>
    <message>
        <source>The report could not be saved: %1</source>
        <translation>レポートを保存できませんでした: %1</translation>
    </message>
    <message numerus="yes">
        <source>%n missing</source>
        <translation>
            <numerusform>%n 個不足</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n only in the run-time package</source>
        <translation>
            <numerusform>%n 個はランタイムパッケージにのみあり</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n in the project</source>
        <translation>
            <numerusform>%n 個はプロジェクトにあり</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>The names look like code page %1, while the check read them in code page %2, this system&apos;s. Missing names found in code page %1: %n. Choose “%3” in the project menu to declare it.</source>
        <translation>
            <numerusform>名前はコードページ %1 のように見えますが、チェックはこのシステムのコードページ %2 で読み込みました。コードページ %1 で見つかる不足している名前: %n 件。プロジェクトメニューの「%3」で指定してください。</numerusform>
        </translation>
    </message>
    <message>
        <source>Not taken from the run-time package</source>
        <translation>ランタイムパッケージから取らなかったもの</translation>
    </message>
    <message>
        <source>links out of it, devices, pipes or sockets</source>
        <translation>パッケージの外へのリンク、デバイス、パイプ、ソケット</translation>
    </message>
</context>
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
    <name>Engines</name>
    <message>
        <source>not one this tool recognises</source>
        <translation>このツールが認識できないもの</translation>
    </message>
    <message>
        <source>with the Maniacs Patch</source>
        <translation>Maniacs パッチ付き</translation>
    </message>
    <message>
        <source>RPG Maker 2000 up to 1.10</source>
        <translation>RPGツクール2000 1.10まで</translation>
    </message>
    <message>
        <source>RPG Maker 2000 1.50 and 1.51</source>
        <translation>RPGツクール2000 1.50・1.51</translation>
    </message>
    <message>
        <source>RPG Maker 2000, official English</source>
        <translation>RPG Maker 2000 公式英語版</translation>
    </message>
    <message>
        <source>RPG Maker 2003 before 1.05</source>
        <translation>RPGツクール2003 1.05より前</translation>
    </message>
    <message>
        <source>RPG Maker 2003 1.05 to 1.09</source>
        <translation>RPGツクール2003 1.05～1.09</translation>
    </message>
    <message>
        <source>RPG Maker 2003, official English and Steam</source>
        <translation>RPG Maker 2003 公式英語版・Steam版</translation>
    </message>
</context>
<context>
    <name>GamePlaces</name>
    <message>
        <source>actor</source>
        <translation>主人公</translation>
    </message>
    <message>
        <source>battle animation</source>
        <translation>戦闘アニメ</translation>
    </message>
    <message>
        <source>battler animation</source>
        <translation>バトラーアニメ</translation>
    </message>
    <message>
        <source>chipset</source>
        <translation>チップセット</translation>
    </message>
    <message>
        <source>common event</source>
        <translation>コモンイベント</translation>
    </message>
    <message>
        <source>map</source>
        <translation>マップ</translation>
    </message>
    <message>
        <source>monster</source>
        <translation>モンスター</translation>
    </message>
    <message>
        <source>skill</source>
        <translation>特殊技能</translation>
    </message>
    <message>
        <source>system</source>
        <translation>システム</translation>
    </message>
    <message>
        <source>terrain</source>
        <translation>地形</translation>
    </message>
    <message>
        <source>troop</source>
        <translation>モンスターグループ</translation>
    </message>
    <message>
        <source>animation sheet</source>
        <translation>アニメーション画像</translation>
    </message>
    <message>
        <source>battle backdrop</source>
        <translation>戦闘背景</translation>
    </message>
    <message>
        <source>battle graphic</source>
        <translation>戦闘グラフィック</translation>
    </message>
    <message>
        <source>battle system graphic</source>
        <translation>戦闘システムグラフィック</translation>
    </message>
    <message>
        <source>face</source>
        <translation>顔グラフィック</translation>
    </message>
    <message>
        <source>footstep sound</source>
        <translation>足音</translation>
    </message>
    <message>
        <source>game over screen</source>
        <translation>ゲームオーバー画面</translation>
    </message>
    <message>
        <source>music</source>
        <translation>BGM</translation>
    </message>
    <message>
        <source>page graphic</source>
        <translation>ページのグラフィック</translation>
    </message>
    <message>
        <source>panorama</source>
        <translation>遠景</translation>
    </message>
    <message>
        <source>pose</source>
        <translation>ポーズ</translation>
    </message>
    <message>
        <source>screen frame</source>
        <translation>画面の枠</translation>
    </message>
    <message>
        <source>sound effect</source>
        <translation>効果音</translation>
    </message>
    <message>
        <source>start battle</source>
        <translation>戦闘の開始</translation>
    </message>
    <message>
        <source>system graphic</source>
        <translation>システムグラフィック</translation>
    </message>
    <message>
        <source>tileset graphic</source>
        <translation>チップセットのグラフィック</translation>
    </message>
    <message>
        <source>timing sound effect</source>
        <translation>タイミングの効果音</translation>
    </message>
    <message>
        <source>title screen</source>
        <translation>タイトル画面</translation>
    </message>
    <message>
        <source>walking graphic</source>
        <translation>歩行グラフィック</translation>
    </message>
    <message>
        <source>weapon animation</source>
        <translation>武器アニメーション</translation>
    </message>
    <message>
        <source>frame A</source>
        <translation>枠 A</translation>
    </message>
    <message>
        <source>frame B</source>
        <translation>枠 B</translation>
    </message>
    <message>
        <source>boat graphic</source>
        <translation>小型船のグラフィック</translation>
    </message>
    <message>
        <source>ship graphic</source>
        <translation>大型船のグラフィック</translation>
    </message>
    <message>
        <source>airship graphic</source>
        <translation>飛行船のグラフィック</translation>
    </message>
    <message>
        <source>title music</source>
        <translation>タイトルのBGM</translation>
    </message>
    <message>
        <source>battle music</source>
        <translation>戦闘のBGM</translation>
    </message>
    <message>
        <source>victory music</source>
        <translation>勝利のBGM</translation>
    </message>
    <message>
        <source>inn music</source>
        <translation>宿屋のBGM</translation>
    </message>
    <message>
        <source>boat music</source>
        <translation>小型船のBGM</translation>
    </message>
    <message>
        <source>ship music</source>
        <translation>大型船のBGM</translation>
    </message>
    <message>
        <source>airship music</source>
        <translation>飛行船のBGM</translation>
    </message>
    <message>
        <source>game over music</source>
        <translation>ゲームオーバーのBGM</translation>
    </message>
    <message>
        <source>cursor sound</source>
        <translation>カーソル音</translation>
    </message>
    <message>
        <source>decision sound</source>
        <translation>決定音</translation>
    </message>
    <message>
        <source>cancel sound</source>
        <translation>キャンセル音</translation>
    </message>
    <message>
        <source>buzzer sound</source>
        <translation>ブザー音</translation>
    </message>
    <message>
        <source>battle start sound</source>
        <translation>戦闘開始の音</translation>
    </message>
    <message>
        <source>escape sound</source>
        <translation>逃走の音</translation>
    </message>
    <message>
        <source>monster attack sound</source>
        <translation>敵の攻撃の音</translation>
    </message>
    <message>
        <source>monster hurt sound</source>
        <translation>敵がダメージを受けた音</translation>
    </message>
    <message>
        <source>actor hurt sound</source>
        <translation>味方がダメージを受けた音</translation>
    </message>
    <message>
        <source>evasion sound</source>
        <translation>回避の音</translation>
    </message>
    <message>
        <source>monster defeated sound</source>
        <translation>敵を倒した音</translation>
    </message>
    <message>
        <source>item use sound</source>
        <translation>アイテム使用の音</translation>
    </message>
    <message>
        <source>show face graphic</source>
        <translation>顔グラフィックの表示</translation>
    </message>
    <message>
        <source>change actor graphic</source>
        <translation>主人公の歩行グラフィック変更</translation>
    </message>
    <message>
        <source>change actor face</source>
        <translation>主人公の顔グラフィック変更</translation>
    </message>
    <message>
        <source>change vehicle graphic</source>
        <translation>乗り物のグラフィック変更</translation>
    </message>
    <message>
        <source>change system BGM</source>
        <translation>システムBGMの変更</translation>
    </message>
    <message>
        <source>change system sound</source>
        <translation>システム効果音の変更</translation>
    </message>
    <message>
        <source>change system graphic</source>
        <translation>システムグラフィックの変更</translation>
    </message>
    <message>
        <source>show picture</source>
        <translation>ピクチャーの表示</translation>
    </message>
    <message>
        <source>play BGM</source>
        <translation>BGMの演奏</translation>
    </message>
    <message>
        <source>play sound effect</source>
        <translation>効果音の演奏</translation>
    </message>
    <message>
        <source>play movie</source>
        <translation>ムービーの再生</translation>
    </message>
    <message>
        <source>change panorama</source>
        <translation>遠景の変更</translation>
    </message>
    <message>
        <source>change battle backdrop</source>
        <translation>戦闘背景の変更</translation>
    </message>
    <message>
        <source>move route: change graphic</source>
        <translation>移動ルート: グラフィック変更</translation>
    </message>
    <message>
        <source>move route: play sound effect</source>
        <translation>移動ルート: 効果音の演奏</translation>
    </message>
    <message>
        <source>set move route: change graphic</source>
        <translation>移動ルートの設定: グラフィック変更</translation>
    </message>
    <message>
        <source>set move route: play sound effect</source>
        <translation>移動ルートの設定: 効果音の演奏</translation>
    </message>
</context>
<context>
    <name>Reasons</name>
    <message>
        <source>“%1”</source>
        <translation>「%1」</translation>
    </message>
    <message>
        <source>no such file or folder</source>
        <translation>そのファイルまたはフォルダーはありません</translation>
    </message>
    <message>
        <source>the name is taken</source>
        <translation>その名前は使われています</translation>
    </message>
    <message>
        <source>permission denied</source>
        <translation>アクセスが拒否されました</translation>
    </message>
    <message>
        <source>the disk is full</source>
        <translation>ディスクがいっぱいです</translation>
    </message>
    <message>
        <source>another program holds the file locked</source>
        <translation>別のプログラムがファイルをロックしています</translation>
    </message>
    <message>
        <source>not a regular file (a device, pipe, socket or folder is never replaced)</source>
        <translation>通常のファイルではありません（デバイス、パイプ、ソケット、フォルダーは置き換えません）</translation>
    </message>
    <message>
        <source>the file is too large</source>
        <translation>ファイルが大きすぎます</translation>
    </message>
    <message>
        <source>the file keeps changing on disk</source>
        <translation>ファイルがディスク上で変わり続けています</translation>
    </message>
    <message>
        <source>a name that cannot be stored as it is</source>
        <translation>そのままでは保存できない名前です</translation>
    </message>
    <message>
        <source>the name is too long</source>
        <translation>名前が長すぎます</translation>
    </message>
    <message>
        <source>error %1 of the system (%2)</source>
        <translation>システムエラー %1（%2）</translation>
    </message>
    <message>
        <source>There is no RPG_RT.exe.</source>
        <translation>RPG_RT.exe がありません。</translation>
    </message>
    <message>
        <source>There is no RPG_RT.exe; the folder holds %1, EasyRPG Player&apos;s program, which plays the game without it.</source>
        <translation>RPG_RT.exe がありません。フォルダーには EasyRPG Player のプログラム %1 があり、RPG_RT.exe なしでゲームを遊べます。</translation>
    </message>
    <message>
        <source>There is no RPG_RT.exe; the folder holds %1, which reads the game&apos;s data as a run-time program does.</source>
        <translation>RPG_RT.exe がありません。フォルダーには %1 があり、ランタイムプログラムと同じようにゲームのデータを読み込みます。</translation>
    </message>
    <message>
        <source>RPG_RT.exe cannot be read.</source>
        <translation>RPG_RT.exe を読み込めません。</translation>
    </message>
    <message>
        <source>RPG_RT.exe is an empty file, not the program.</source>
        <translation>RPG_RT.exe は空のファイルで、プログラムではありません。</translation>
    </message>
    <message>
        <source>RPG_RT.exe is a Git LFS pointer, not the program; fetch the real file (git lfs pull).</source>
        <translation>RPG_RT.exe は Git LFS のポインターで、プログラムではありません。本物のファイルを取得してください（git lfs pull）。</translation>
    </message>
    <message>
        <source>RPG_RT.exe is a text file, not a program.</source>
        <translation>RPG_RT.exe はテキストファイルで、プログラムではありません。</translation>
    </message>
    <message>
        <source>RPG_RT.exe is a DOS program (or a damaged one), not a Windows program.</source>
        <translation>RPG_RT.exe は DOS のプログラム（または壊れたプログラム）で、Windows のプログラムではありません。</translation>
    </message>
    <message>
        <source>RPG_RT.exe is a 64-bit Windows program, not the games&apos; 32-bit run-time program.</source>
        <translation>RPG_RT.exe は 64 ビットの Windows プログラムで、ゲーム用の 32 ビットのランタイムプログラムではありません。</translation>
    </message>
    <message>
        <source>RPG_RT.exe is a Windows program for another processor.</source>
        <translation>RPG_RT.exe は別のプロセッサー用の Windows プログラムです。</translation>
    </message>
    <message>
        <source>RPG_RT.exe is not a Windows program.</source>
        <translation>RPG_RT.exe は Windows のプログラムではありません。</translation>
    </message>
    <message>
        <source>KELDRIN_PLAYER has a quote that is not closed</source>
        <translation>KELDRIN_PLAYER に閉じられていない引用符があります</translation>
    </message>
    <message>
        <source>%1 was not found</source>
        <translation>%1 が見つかりません</translation>
    </message>
    <message>
        <source>the project folder %1 does not exist</source>
        <translation>プロジェクトフォルダー %1 は存在しません</translation>
    </message>
    <message>
        <source>wine is not installed, and KELDRIN_PLAYER names no other player</source>
        <translation>wine がインストールされておらず、KELDRIN_PLAYER にも別のプレイヤーの指定がありません</translation>
    </message>
    <message>
        <source>the player “%1” (KELDRIN_PLAYER) was not found</source>
        <translation>プレイヤー「%1」（KELDRIN_PLAYER）が見つかりません</translation>
    </message>
    <message>
        <source>the player “%1” is not an executable program</source>
        <translation>プレイヤー「%1」は実行できるプログラムではありません</translation>
    </message>
    <message>
        <source>the player “%1” could not be run: %2</source>
        <translation>プレイヤー「%1」を実行できませんでした: %2</translation>
    </message>
    <message>
        <source>The game could not be started: %1.</source>
        <translation>ゲームを起動できませんでした: %1。</translation>
    </message>
    <message>
        <source>“%1” cannot be written in code page %2: it has characters that code page has no place for.</source>
        <translation>「%1」はコードページ %2 では書き込めません。このコードページにない文字が含まれています。</translation>
    </message>
    <message>
        <source>A line break cannot be part of the value.</source>
        <translation>値に改行を含めることはできません。</translation>
    </message>
    <message>
        <source>The value is not valid text.</source>
        <translation>値が正しいテキストではありません。</translation>
    </message>
    <message>
        <source>The value is longer than the %1 bytes that the game&apos;s settings take.</source>
        <translation>値が、ゲームの設定に入る %1 バイトより長くなっています。</translation>
    </message>
    <message>
        <source>Code page %1 is not one the games use or this system knows.</source>
        <translation>コードページ %1 は、ゲームが使うものではないか、このシステムが知らないものです。</translation>
    </message>
    <message>
        <source>event %1</source>
        <translation>イベント %1</translation>
    </message>
    <message>
        <source>page %1</source>
        <translation>ページ %1</translation>
    </message>
    <message>
        <source>command %1 (%2)</source>
        <translation>コマンド %1（%2）</translation>
    </message>
    <message>
        <source>%1 is missing or cannot be read: the game cannot start without it.</source>
        <translation>%1 がないか読み込めません。このファイルがないとゲームは起動しません。</translation>
    </message>
    <message>
        <source>%1 is damaged: what comes after the damage was not read.</source>
        <translation>%1 は壊れています。壊れた箇所より後は読み込んでいません。</translation>
    </message>
    <message>
        <source>“%1” is not an engine EasyRPG Player knows.</source>
        <translation>「%1」は EasyRPG Player の知らないエンジンです。</translation>
    </message>
    <message>
        <source>the name is empty</source>
        <translation>名前が空です</translation>
    </message>
    <message>
        <source>“.” and “..” name folders that already exist</source>
        <translation>「.」と「..」は既にあるフォルダーを指します</translation>
    </message>
    <message>
        <source>the name holds a control character</source>
        <translation>名前に制御文字が含まれています</translation>
    </message>
    <message>
        <source>the name holds a character that Windows forbids (\ / : * ? &quot; &lt; &gt; |)</source>
        <translation>名前に Windows が禁止する文字が含まれています（\ / : * ? &quot; &lt; &gt; |）</translation>
    </message>
    <message>
        <source>the name ends in a dot or a blank, which Windows drops</source>
        <translation>名前の末尾が点または空白で、Windows はそれを取り除きます</translation>
    </message>
    <message>
        <source>“%1” is a device name that Windows reserves (CON, PRN, AUX, NUL, CONIN$, CONOUT$, COM1-9, LPT1-9, also with ¹ ² ³)</source>
        <translation>「%1」は Windows が予約しているデバイス名です（CON、PRN、AUX、NUL、CONIN$、CONOUT$、COM1-9、LPT1-9、¹ ² ³ 付きも含む）</translation>
    </message>
    <message>
        <source>a name that begins with a dot hides the project</source>
        <translation>点で始まる名前はプロジェクトを隠してしまいます</translation>
    </message>
    <message>
        <source>it is a link to a file outside the project folder, which is never written</source>
        <translation>プロジェクトフォルダーの外にあるファイルへのリンクで、そこには決して書き込みません</translation>
    </message>
    <message>
        <source>%1 (%2).</source>
        <comment>a sentence with its reason</comment>
        <translation>%1（%2）。</translation>
    </message>
    <message>
        <source>%1.</source>
        <comment>the end of a sentence</comment>
        <translation>%1。</translation>
    </message>
    <message>
        <source>, </source>
        <comment>between the items of a list</comment>
        <translation>、</translation>
    </message>
    <message>
        <source>%1 is a link that leads out of the run-time package (to %2).</source>
        <translation>%1 は、ランタイムパッケージの外（%2）を指すリンクです。</translation>
    </message>
    <message>
        <source>%1 is no regular file (a device, pipe or socket).</source>
        <translation>%1 は通常のファイルではありません（デバイス、パイプ、ソケット）。</translation>
    </message>
    <message>
        <source>%1 cannot be read: %2.</source>
        <translation>%1 を読み込めません（%2）。</translation>
    </message>
    <message>
        <source>%1 cannot be followed to a file.</source>
        <translation>%1 をたどっても、ファイルに行き着きません。</translation>
    </message>
    <message>
        <source>Windows</source>
        <translation>Windows</translation>
    </message>
    <message>
        <source>EasyRPG&apos;s web player</source>
        <translation>EasyRPG のウェブプレイヤー</translation>
    </message>
    <message>
        <source>EasyRPG Player</source>
        <translation>EasyRPG Player</translation>
    </message>
    <message>
        <source>%1 %2</source>
        <comment>two sentences</comment>
        <translation>%1%2</translation>
    </message>
</context>
<context>
    <name>ShipProblems</name>
    <message>
        <source>The game&apos;s data is damaged or incomplete.</source>
        <translation>ゲームのデータが壊れているか、不完全です。</translation>
    </message>
    <message>
        <source>One file is found neither in the project nor in a run-time package, so the game cannot hold everything it uses.</source>
        <translation>プロジェクトにもランタイムパッケージにもないファイルが 1 個あるため、ゲームが使うものをすべてゲームに収めることはできません。</translation>
    </message>
    <message numerus="yes">
        <source>%n files are found neither in the project nor in a run-time package, so the game cannot hold everything it uses.</source>
        <translation>
            <numerusform>プロジェクトにもランタイムパッケージにもないファイルが %n 個あるため、ゲームが使うものをすべてゲームに収めることはできません。</numerusform>
        </translation>
    </message>
    <message>
        <source>One file is found neither in the project nor in a run-time package: %1.</source>
        <translation>プロジェクトにもランタイムパッケージにもないファイルがあります：%1。</translation>
    </message>
    <message numerus="yes">
        <source>%n files are found neither in the project nor in a run-time package (the first: %1).</source>
        <translation>
            <numerusform>プロジェクトにもランタイムパッケージにもないファイルが %n 個あります（最初のもの：%1）。</numerusform>
        </translation>
    </message>
    <message>
        <source>%1 is a link: files are copied only into the project&apos;s own folders.</source>
        <translation>%1 はリンクです。ファイルはプロジェクト自身のフォルダーにだけコピーします。</translation>
    </message>
    <message>
        <source>A folder cannot be made: %1.</source>
        <translation>フォルダーを作成できません：%1。</translation>
    </message>
    <message>
        <source>A file cannot be read: %1.</source>
        <translation>ファイルを読み込めません：%1。</translation>
    </message>
    <message>
        <source>A file cannot be written: %1.</source>
        <translation>ファイルを書き込めません：%1。</translation>
    </message>
    <message>
        <source>The project folder cannot be listed: %1.</source>
        <translation>プロジェクトフォルダーの中身を一覧できません：%1。</translation>
    </message>
    <message>
        <source>A file cannot be copied: %1.</source>
        <translation>ファイルをコピーできません：%1。</translation>
    </message>
    <message>
        <source>The written files cannot be flushed to the disk: %1.</source>
        <translation>書き込んだファイルをディスクに確定できません：%1。</translation>
    </message>
    <message>
        <source>The written copy cannot be given its name: %1.</source>
        <translation>書き込んだコピーに名前を付けられません：%1。</translation>
    </message>
    <message>
        <source>After the copies, %1 is still not found in the project.</source>
        <translation>コピーの後も、%1 がプロジェクトに見つかりません。</translation>
    </message>
    <message>
        <source>FullPackageFlag could not be set.</source>
        <translation>FullPackageFlag を設定できませんでした。</translation>
    </message>
    <message>
        <source>FullPackageFlag cannot be set in the release&apos;s RPG_RT.ini.</source>
        <translation>リリースの RPG_RT.ini に FullPackageFlag を設定できません。</translation>
    </message>
    <message>
        <source>FullPackageFlag was written but does not read back as 1.</source>
        <translation>FullPackageFlag を書き込みましたが、読み返すと 1 になっていません。</translation>
    </message>
    <message>
        <source>No target is chosen.</source>
        <translation>対象が選ばれていません。</translation>
    </message>
    <message>
        <source>No output folder is given.</source>
        <translation>出力フォルダーが指定されていません。</translation>
    </message>
    <message>
        <source>The output folder lies inside the project; choose one outside it.</source>
        <translation>出力フォルダーがプロジェクトの中にあります。プロジェクトの外のフォルダーを選んでください。</translation>
    </message>
    <message>
        <source>%1 exists already; remove it or choose another output folder.</source>
        <translation>%1 はすでにあります。削除するか、別の出力フォルダーを選んでください。</translation>
    </message>
    <message>
        <source>It was cancelled.</source>
        <translation>キャンセルされました。</translation>
    </message>
    <message>
        <source>The project has no RPG_RT.ini.</source>
        <translation>プロジェクトに RPG_RT.ini がありません。</translation>
    </message>
    <message>
        <source>The release for %1 reads back damaged.</source>
        <translation>%1 向けのリリースを読み返すと、壊れています。</translation>
    </message>
    <message>
        <source>The check of the release for %1 finds %2 missing.</source>
        <translation>%1 向けのリリースを検査すると、%2 がありません。</translation>
    </message>
    <message>
        <source>A folder cannot be made in %1.</source>
        <translation>%1 にフォルダーを作成できません。</translation>
    </message>
    <message>
        <source>%1 changed while it was read.</source>
        <translation>%1 が読み込み中に変わりました。</translation>
    </message>
    <message>
        <source>%1 changed while the release was written.</source>
        <translation>%1 がリリースの書き込み中に変わりました。</translation>
    </message>
    <message>
        <source>The web player&apos;s index needs ICU&apos;s library (libicu72), which this system lacks.</source>
        <translation>ウェブプレイヤーの索引には ICU のライブラリー（libicu72）が必要ですが、このシステムにはありません。</translation>
    </message>
    <message>
        <source>The marker of %1 cannot be removed.</source>
        <translation>%1 の目印を削除できません。</translation>
    </message>
    <message>
        <source>%1 exists already.</source>
        <translation>%1 はすでにあります。</translation>
    </message>
    <message>
        <source>The archive was not written: %1.</source>
        <translation>アーカイブは書き込まれませんでした：%1。</translation>
    </message>
    <message>
        <source>The archive holds %1 outside the game&apos;s folder.</source>
        <translation>アーカイブには、ゲームのフォルダーの外に %1 があります。</translation>
    </message>
    <message>
        <source>The archive holds %1, which the release does not list.</source>
        <translation>アーカイブには、リリースの一覧にない %1 があります。</translation>
    </message>
    <message>
        <source>The archive cannot be read back: %1.</source>
        <translation>アーカイブを読み返せません：%1。</translation>
    </message>
    <message>
        <source>The archive holds fewer files than the release lists.</source>
        <translation>アーカイブのファイルが、リリースの一覧より少なくなっています。</translation>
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
    <message>
        <source>Engine…</source>
        <translation>エンジン…</translation>
    </message>
    <message>
        <source>Engine</source>
        <translation>エンジン（Engine）</translation>
    </message>
    <message>
        <source>The engine EasyRPG Player plays the game as, written into the game&apos;s EasyRPG.ini ([Game] Engine):</source>
        <translation>EasyRPG Player がこのゲームを動かすエンジン（ゲームの EasyRPG.ini の [Game] Engine に書き込みます）：</translation>
    </message>
    <message>
        <source>None: EasyRPG Player guesses</source>
        <translation>指定なし：EasyRPG Player が推定</translation>
    </message>
    <message>
        <source> (what RPG_RT.exe is)</source>
        <translation>（RPG_RT.exe の種類）</translation>
    </message>
    <message>
        <source> (chosen now)</source>
        <translation>（現在の指定）</translation>
    </message>
    <message>
        <source>The game&apos;s engine has been written into EasyRPG.ini: </source>
        <translation>ゲームのエンジンを EasyRPG.ini に書き込みました：</translation>
    </message>
    <message>
        <source>The game&apos;s engine wasn&apos;t changed.</source>
        <translation>ゲームのエンジンは変更されませんでした。</translation>
    </message>
    <message>
        <source>The game&apos;s engine could not be written into EasyRPG.ini.</source>
        <translation>ゲームのエンジンを EasyRPG.ini に書き込めませんでした。</translation>
    </message>
    <message>
        <source>Engine: </source>
        <translation>エンジン：</translation>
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
    <name>TReleaseDlg</name>
    <message>
        <source>Release…</source>
        <translation>リリース…</translation>
    </message>
    <message>
        <source>Release</source>
        <translation>リリース</translation>
    </message>
    <message>
        <source>Targets</source>
        <translation>出力先</translation>
    </message>
    <message>
        <source>&amp;Windows: a zip archive of the game</source>
        <translation>Windows: ゲームの ZIP アーカイブ(&amp;W)</translation>
    </message>
    <message>
        <source>We&amp;b: a folder for EasyRPG&apos;s web player, with its file index</source>
        <translation>Web: EasyRPG のウェブプレイヤー用フォルダー(ファイル索引付き)(&amp;B)</translation>
    </message>
    <message>
        <source>&amp;EasyRPG Player: a folder for Linux, Android and handhelds</source>
        <translation>EasyRPG Player: Linux・Android・携帯機用フォルダー(&amp;E)</translation>
    </message>
    <message>
        <source>Choose the folder the release goes into.</source>
        <translation>リリースの出力先フォルダーを選んでください。</translation>
    </message>
    <message>
        <source>Choose a run-time package folder to search first.</source>
        <translation>最初に探すランタイムパッケージのフォルダーを選んでください。</translation>
    </message>
    <message>
        <source>&amp;Output folder:</source>
        <translation>出力フォルダー(&amp;O):</translation>
    </message>
    <message>
        <source>&amp;Run-time package folder (optional; the ones found are searched too):</source>
        <translation>ランタイムパッケージのフォルダー(任意。見つかったものも探します)(&amp;R):</translation>
    </message>
    <message>
        <source>Also ship files nothing refers &amp;to</source>
        <translation>どこからも参照されないファイルも含める(&amp;T)</translation>
    </message>
    <message>
        <source>Leave the run-time package&apos;s files out (players &amp;install it)</source>
        <translation>ランタイムパッケージのファイルを含めない(プレイヤーがインストールする)(&amp;I)</translation>
    </message>
    <message>
        <source>Release even when files are &amp;missing everywhere</source>
        <translation>どこにもないファイルがあってもリリースする(&amp;M)</translation>
    </message>
    <message>
        <source>Summary of the release</source>
        <translation>リリースの概要</translation>
    </message>
    <message>
        <source>Re&amp;lease</source>
        <translation>リリース(&amp;L)</translation>
    </message>
    <message>
        <source>Checking the game…</source>
        <translation>ゲームを確認しています…</translation>
    </message>
    <message>
        <source>Cancelling…</source>
        <translation>キャンセルしています…</translation>
    </message>
    <message>
        <source>Reading the files and their checksums…</source>
        <translation>ファイルとチェックサムを読み込んでいます…</translation>
    </message>
    <message>
        <source>Writing the %1 release…</source>
        <translation>%1 向けのリリースを書き込んでいます…</translation>
    </message>
    <message>
        <source>The release was not written, and nothing was left behind.</source>
        <translation>リリースは書き込まれず、何も残されていません。</translation>
    </message>
    <message>
        <source>The release is written, and each target was checked again after it was written.</source>
        <translation>リリースを書き込み、各出力先を書き込み後に再確認しました。</translation>
    </message>
    <message>
        <source>  Add EasyRPG Player&apos;s web program files beside it to play it in a browser; they are not part of the release.</source>
        <translation>  ブラウザーで遊ぶには EasyRPG Player のウェブ用プログラムファイルを横に置いてください。これらはリリースに含まれません。</translation>
    </message>
    <message>
        <source>The release holds every file it uses (FullPackageFlag=1).</source>
        <translation>リリースは使うファイルをすべて含んでいます(FullPackageFlag=1)。</translation>
    </message>
    <message>
        <source>Players need the run-time package (FullPackageFlag=0).</source>
        <translation>プレイヤーにはランタイムパッケージが必要です(FullPackageFlag=0)。</translation>
    </message>
    <message>
        <source>Manifest: %1</source>
        <translation>マニフェスト: %1</translation>
    </message>
    <message numerus="yes">
        <source>%1: %2 (%n file(s), %3)</source>
        <translation>
            <numerusform>%1: %2 (%n 個のファイル、%3)</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Shipped: %n file(s)</source>
        <translation>
            <numerusform>同梱: %n 個のファイル</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Left out: %n file(s) (saves, backups, leftovers, unused)</source>
        <translation>
            <numerusform>除外: %n 個のファイル(セーブ、バックアップ、残りファイル、未使用)</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Missing, released without them: %n file(s)</source>
        <translation>
            <numerusform>欠落(含めずにリリース): %n 個のファイル</numerusform>
        </translation>
    </message>
    <message>
        <source>Tick “%1” to release the game without them.</source>
        <translation>それらなしでゲームをリリースするには、「%1」にチェックを入れてください。</translation>
    </message>
    <message>
        <source>Found neither in the project nor in a run-time package:</source>
        <translation>プロジェクトにもランタイムパッケージにもないもの：</translation>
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
<context>
    <name>Window</name>
    <message>
        <source>(the game has no title)</source>
        <translation>（ゲームにタイトルがありません）</translation>
    </message>
    <message>
        <source>Shift+F10 or the Menu key opens the project menu: check game files (F7), code page (F8), engine (F9), release (F11), about (F1).</source>
        <translation>Shift+F10 またはメニューキーでプロジェクトメニューが開きます: ゲームファイルのチェック (F7)、コードページ (F8)、エンジン (F9)、リリース (F11)、バージョン情報 (F1)。</translation>
    </message>
</context>
</TS>
