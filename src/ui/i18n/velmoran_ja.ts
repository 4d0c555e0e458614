<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ja">
<context>
    <name></name>
    <message id="Account">
        <source></source>
        <translatorcomment>English: Account</translatorcomment>
        <translation>アカウント</translation>
    </message>
    <message id="Agent_Browser_Already_Open">
        <source></source>
        <translatorcomment>English: The agent browser is already open.</translatorcomment>
        <translation>エージェントブラウザーはすでに開いています。</translation>
    </message>
    <message id="Agent_Browser_Not_Opened">
        <source></source>
        <translatorcomment>English: The agent browser could not be opened.</translatorcomment>
        <translation>エージェントブラウザーを開けませんでした。</translation>
    </message>
    <message id="Agent_Goal">
        <source></source>
        <translatorcomment>English: Goal</translatorcomment>
        <translation>目標</translation>
    </message>
    <message id="Agent_Interactive_Tip">
        <source></source>
        <translatorcomment>English: Waiting for your response</translatorcomment>
        <translation>あなたの応答を待っています</translation>
    </message>
    <message id="Agent_Introduction">
        <source></source>
        <translatorcomment>English: Introduction</translatorcomment>
        <translation>紹介</translation>
    </message>
    <message id="Agent_Settings">
        <source></source>
        <translatorcomment>English: Agent settings</translatorcomment>
        <translation>エージェント設定</translation>
    </message>
    <message id="Agents">
        <source></source>
        <translatorcomment>English: Agents</translatorcomment>
        <translation>エージェント</translation>
    </message>
    <message id="Agents_Running">
        <source></source>
        <translatorcomment>English: Agents running: %1</translatorcomment>
        <translation>実行中のエージェント: %1</translation>
    </message>
    <message id="Background_Running">
        <source></source>
        <translatorcomment>English: Run in the background</translatorcomment>
        <translation>バックグラウンドで実行</translation>
    </message>
    <message id="Background_Running_Needs_Tray">
        <source></source>
        <translatorcomment>English: Needs a system tray, which this desktop does not offer.</translatorcomment>
        <translation>システムトレイが必要ですが、このデスクトップにはありません。</translation>
    </message>
    <message id="Background_Running_Notice">
        <source></source>
        <translatorcomment>English: Velmoran keeps running in the background. Open it again from the tray icon.</translatorcomment>
        <translation>Velmoran はバックグラウンドで動作を続けます。トレイのアイコンから再び開けます。</translation>
    </message>
    <message id="Balance">
        <source></source>
        <translatorcomment>English: Balance</translatorcomment>
        <translation>残高</translation>
    </message>
    <message id="Balance_Low">
        <source></source>
        <translatorcomment>English: Low balance</translatorcomment>
        <translation>残高わずか</translation>
    </message>
    <message id="Balance_Zero">
        <source></source>
        <translatorcomment>English: No balance left</translatorcomment>
        <translation>残高なし</translation>
    </message>
    <message id="Blockchain">
        <source></source>
        <translatorcomment>English: Blockchain</translatorcomment>
        <translation>ブロックチェーン</translation>
    </message>
    <message id="Building">
        <source></source>
        <translatorcomment>English: Building</translatorcomment>
        <translation>ビルド中</translation>
    </message>
    <message id="Cancel">
        <source></source>
        <translatorcomment>English: Cancel</translatorcomment>
        <translation>キャンセル</translation>
    </message>
    <message id="Chat_File_Not_Saved">
        <source></source>
        <translatorcomment>English: “%1” was not saved.</translatorcomment>
        <translation>「%1」を保存できませんでした。</translation>
    </message>
    <message id="Chat_File_Not_Saved_No_Permission">
        <source></source>
        <translatorcomment>English: “%1” was not saved: you have no permission to write to that folder.</translatorcomment>
        <translation>「%1」を保存できませんでした：このフォルダーに書き込む権限がありません。</translation>
    </message>
    <message id="Chat_File_Not_Saved_No_Space">
        <source></source>
        <translatorcomment>English: “%1” was not saved: the disk is full.</translatorcomment>
        <translation>「%1」を保存できませんでした：ディスクがいっぱいです。</translation>
    </message>
    <message id="Chat_File_Not_Saved_Refused">
        <source></source>
        <translatorcomment>English: “%1” was not saved: the service did not hand over the file.</translatorcomment>
        <translation>「%1」を保存できませんでした：サービスがファイルを渡しませんでした。</translation>
    </message>
    <message id="Chat_File_Saved_As">
        <source></source>
        <translatorcomment>English: Saved as “%1”</translatorcomment>
        <translation>「%1」として保存しました</translation>
    </message>
    <message id="Chat_Message_Too_Large">
        <source></source>
        <translatorcomment>English: A message of %1 was too large to show.</translatorcomment>
        <translation>%1 のメッセージは大きすぎて表示できませんでした。</translation>
    </message>
    <message id="Choose_Folder">
        <source></source>
        <translatorcomment>English: Choose a folder</translatorcomment>
        <translation>フォルダーを選択</translation>
    </message>
    <message id="Cloning">
        <source></source>
        <translatorcomment>English: Duplicating</translatorcomment>
        <translation>複製中</translation>
    </message>
    <message id="Close">
        <source></source>
        <translatorcomment>English: Close</translatorcomment>
        <translation>閉じる</translation>
    </message>
    <message id="Closed_Unexpectedly">
        <source></source>
        <translatorcomment>English: Velmoran closed unexpectedly</translatorcomment>
        <translation>Velmoran が予期せず終了しました</translation>
    </message>
    <message id="Code_Used">
        <source></source>
        <translatorcomment>English: Used</translatorcomment>
        <translation>使用済み</translation>
    </message>
    <message id="Coiped">
        <source></source>
        <translatorcomment>English: Copied</translatorcomment>
        <translation>コピーしました</translation>
    </message>
    <message id="Config">
        <source></source>
        <translatorcomment>English: Configure</translatorcomment>
        <translation>構成</translation>
    </message>
    <message id="Console">
        <source></source>
        <translatorcomment>English: Console</translatorcomment>
        <translation>コンソール</translation>
    </message>
    <message id="Copy">
        <source></source>
        <translatorcomment>English: Copy</translatorcomment>
        <translation>コピー</translation>
    </message>
    <message id="Copy_Diagnostics">
        <source></source>
        <translatorcomment>English: Copy diagnostics</translatorcomment>
        <translation>診断情報をコピー</translation>
    </message>
    <message id="Copy_Invitation_Code">
        <source></source>
        <translatorcomment>English: Copy code</translatorcomment>
        <translation>コードをコピー</translation>
    </message>
    <message id="Copy_Sign_In_Link">
        <source></source>
        <translatorcomment>English: Copy sign-in link</translatorcomment>
        <translation>サインインリンクをコピー</translation>
    </message>
    <message id="Copyright">
        <source></source>
        <translatorcomment>English: © Halberk. All rights reserved.</translatorcomment>
        <translation>© Halberk. 無断転載を禁じます。</translation>
    </message>
    <message id="Create_New_Agent">
        <source></source>
        <translatorcomment>English: Create new agent</translatorcomment>
        <translation>新しいエージェントを作成</translation>
    </message>
    <message id="DEV">
        <source></source>
        <translatorcomment>English: DEV</translatorcomment>
        <translation>開発</translation>
    </message>
    <message id="Destroy">
        <source></source>
        <translatorcomment>English: Delete</translatorcomment>
        <translation>削除</translation>
    </message>
    <message id="Destroy_Agent_Message">
        <source></source>
        <translatorcomment>English: The agent is deleted at the service for good, with its settings, schedule and messages on this computer.</translatorcomment>
        <translation>エージェントはサービスから完全に削除され、このコンピューター上の設定、スケジュール、メッセージも削除されます。</translation>
    </message>
    <message id="Destroy_Agent_Title">
        <source></source>
        <translatorcomment>English: Delete this agent?</translatorcomment>
        <translation>このエージェントを削除しますか？</translation>
    </message>
    <message id="Diagnostics">
        <source></source>
        <translatorcomment>English: Diagnostics</translatorcomment>
        <translation>診断</translation>
    </message>
    <message id="Diagnostics_Copied">
        <source></source>
        <translatorcomment>English: Diagnostics copied</translatorcomment>
        <translation>診断情報をコピーしました</translation>
    </message>
    <message id="Discord">
        <source></source>
        <translatorcomment>English: Discord</translatorcomment>
        <translation>Discord</translation>
    </message>
    <message id="Dismiss">
        <source></source>
        <translatorcomment>English: Dismiss</translatorcomment>
        <translation>閉じる</translation>
    </message>
    <message id="Domain">
        <source></source>
        <translatorcomment>English: Domain</translatorcomment>
        <translation>分野</translation>
    </message>
    <message id="Download">
        <source></source>
        <translatorcomment>English: Download</translatorcomment>
        <translation>ダウンロード</translation>
    </message>
    <message id="Draft">
        <source></source>
        <translatorcomment>English: Draft</translatorcomment>
        <translation>下書き</translation>
    </message>
    <message id="Duplicate">
        <source></source>
        <translatorcomment>English: Duplicate</translatorcomment>
        <translation>複製</translation>
    </message>
    <message id="Email">
        <source></source>
        <translatorcomment>English: Email</translatorcomment>
        <translation>メール</translation>
    </message>
    <message id="Env_Loading">
        <source></source>
        <translatorcomment>English: Installing the agent runtime…</translatorcomment>
        <translation>実行環境をインストールしています…</translation>
    </message>
    <message id="Failed">
        <source></source>
        <translatorcomment>English: Failed</translatorcomment>
        <translation>失敗</translation>
    </message>
    <message id="Hide">
        <source></source>
        <translatorcomment>English: Hide</translatorcomment>
        <translation>隠す</translation>
    </message>
    <message id="Hour">
        <source></source>
        <translatorcomment>English: Hour</translatorcomment>
        <translation>時</translation>
    </message>
    <message id="Invitation_Code">
        <source></source>
        <translatorcomment>English: Invitation codes</translatorcomment>
        <translation>招待コード</translation>
    </message>
    <message id="Invite">
        <source></source>
        <translatorcomment>English: Invite</translatorcomment>
        <translation>招待</translation>
    </message>
    <message id="Isolate_Agents">
        <source></source>
        <translatorcomment>English: Isolate agents</translatorcomment>
        <translation>エージェントを隔離</translation>
    </message>
    <message id="Isolation_Off_Message">
        <source></source>
        <translatorcomment>English: Agents will be able to read and change all your files, including keys and passwords. Turn this off only if you trust every agent you run.</translatorcomment>
        <translation>エージェントが鍵やパスワードを含むすべてのファイルを読み書きできるようになります。実行するすべてのエージェントを信頼できる場合にのみオフにしてください。</translation>
    </message>
    <message id="Isolation_Off_Title">
        <source></source>
        <translatorcomment>English: Turn off isolation?</translatorcomment>
        <translation>隔離をオフにしますか？</translation>
    </message>
    <message id="Isolation_Turn_Off">
        <source></source>
        <translatorcomment>English: Turn Off</translatorcomment>
        <translation>オフにする</translation>
    </message>
    <message id="Isolation_Unavailable_Notice">
        <source></source>
        <translatorcomment>English: Agents run without isolation on this system</translatorcomment>
        <translation>このシステムではエージェントは隔離なしで実行されます</translation>
    </message>
    <message id="Network_Isolation_Unavailable_Notice">
        <source></source>
        <translatorcomment>English: Isolated agents share this computer's network</translatorcomment>
        <translation>隔離されたエージェントはこのコンピューターのネットワークを共有します</translation>
    </message>
    <message id="Keychain_Not_Answering_Notice">
        <source></source>
        <translatorcomment>English: The keychain does not answer. Signing in waits until it does.</translatorcomment>
        <translation>キーチェーンが応答しません。応答するまでサインインは待機します。</translation>
    </message>
    <message id="Language">
        <source></source>
        <translatorcomment>English: Language</translatorcomment>
        <translation>言語</translation>
    </message>
    <message id="Loading">
        <source></source>
        <translatorcomment>English: Loading…</translatorcomment>
        <translation>読み込み中…</translation>
    </message>
    <message id="Market">
        <source></source>
        <translatorcomment>English: Market</translatorcomment>
        <translation>マーケット</translation>
    </message>
    <message id="Minute">
        <source></source>
        <translatorcomment>English: Minute</translatorcomment>
        <translation>分</translation>
    </message>
    <message id="More">
        <source></source>
        <translatorcomment>English: More</translatorcomment>
        <translation>その他</translation>
    </message>
    <message id="Next_Month">
        <source></source>
        <translatorcomment>English: Next month</translatorcomment>
        <translation>翌月</translation>
    </message>
    <message id="Next_Run">
        <source></source>
        <translatorcomment>English: Next run</translatorcomment>
        <translation>次回の実行</translation>
    </message>
    <message id="No_Agent_Tip">
        <source></source>
        <translatorcomment>English: No agent selected. Create one or choose one from the list.</translatorcomment>
        <translation>エージェントが選択されていません。作成するか、一覧から選んでください。</translation>
    </message>
    <message id="Notifications">
        <source></source>
        <translatorcomment>English: Notifications</translatorcomment>
        <translation>通知</translation>
    </message>
    <message id="OK">
        <source></source>
        <translatorcomment>English: OK</translatorcomment>
        <translation>OK</translation>
    </message>
    <message id="Open_Agent_Browser">
        <source></source>
        <translatorcomment>English: Open agent browser</translatorcomment>
        <translation>エージェントのブラウザを開く</translation>
    </message>
    <message id="Open_Log_Folder">
        <source></source>
        <translatorcomment>English: Open log folder</translatorcomment>
        <translation>ログの場所を開く</translation>
    </message>
    <message id="Open_Logs_Folder">
        <source></source>
        <translatorcomment>English: Open logs folder</translatorcomment>
        <translation>ログフォルダーを開く</translation>
    </message>
    <message id="Open_Velmoran">
        <source></source>
        <translatorcomment>English: Open Velmoran</translatorcomment>
        <translation>Velmoran を開く</translation>
    </message>
    <message id="Payment_History">
        <source></source>
        <translatorcomment>English: Payment history</translatorcomment>
        <translation>支払い履歴</translation>
    </message>
    <message id="Platform_Mobile_Only">
        <source></source>
        <translatorcomment>English: This agent runs on mobile only</translatorcomment>
        <translation>このエージェントはモバイル専用です</translation>
    </message>
    <message id="Platform_Web_Only">
        <source></source>
        <translatorcomment>English: This agent runs on the web only</translatorcomment>
        <translation>このエージェントはWeb専用です</translation>
    </message>
    <message id="Points">
        <source></source>
        <translatorcomment>English: Points</translatorcomment>
        <translation>ポイント</translation>
    </message>
    <message id="Previous_Month">
        <source></source>
        <translatorcomment>English: Previous month</translatorcomment>
        <translation>前月</translation>
    </message>
    <message id="Privacy_Policy">
        <source></source>
        <translatorcomment>English: Privacy policy</translatorcomment>
        <translation>プライバシーポリシー</translation>
    </message>
    <message id="Profile">
        <source></source>
        <translatorcomment>English: Profile</translatorcomment>
        <translation>プロフィール</translation>
    </message>
    <message id="Quit">
        <source></source>
        <translatorcomment>English: Quit</translatorcomment>
        <translation>終了</translation>
    </message>
    <message id="Ready">
        <source></source>
        <translatorcomment>English: Ready</translatorcomment>
        <translation>準備完了</translation>
    </message>
    <message id="Reconnecting">
        <source></source>
        <translatorcomment>English: Reconnecting…</translatorcomment>
        <translation>再接続しています…</translation>
    </message>
    <message id="Refresh_Agents">
        <source></source>
        <translatorcomment>English: Refresh agents</translatorcomment>
        <translation>エージェントを更新</translation>
    </message>
    <message id="Retry_Runtime_Installation">
        <source></source>
        <translatorcomment>English: Retry runtime installation</translatorcomment>
        <translation>実行環境のインストールを再試行</translation>
    </message>
    <message id="Reveal">
        <source></source>
        <translatorcomment>English: Show</translatorcomment>
        <translation>表示</translation>
    </message>
    <message id="Run">
        <source></source>
        <translatorcomment>English: Run</translatorcomment>
        <translation>実行</translation>
    </message>
    <message id="Run_Disk_Full_Notice">
        <source></source>
        <translatorcomment>English: The disk is full: the run of “%1” could not be recorded completely.</translatorcomment>
        <translation>ディスクがいっぱいです：「%1」の実行を完全には記録できませんでした。</translation>
    </message>
    <message id="Run_Failed_Disk_Full">
        <source></source>
        <translatorcomment>English: Failed: disk full</translatorcomment>
        <translation>失敗：ディスクがいっぱい</translation>
    </message>
    <message id="Run_Disk_Full">
        <source></source>
        <translatorcomment>English: Disk full</translatorcomment>
        <translation>ディスクがいっぱい</translation>
    </message>
    <message id="Run_Agent_Folder_Unwritable">
        <source></source>
        <translatorcomment>English: The agent's folder cannot be written</translatorcomment>
        <translation>エージェントのフォルダーに書き込めません</translation>
    </message>
    <message id="Run_Isolated">
        <source></source>
        <translatorcomment>English: Isolated</translatorcomment>
        <translation>隔離あり</translation>
    </message>
    <message id="Run_Isolated_Shared_Network">
        <source></source>
        <translatorcomment>English: Isolated, sharing the network</translatorcomment>
        <translation>隔離済み（ネットワークは共有）</translation>
    </message>
    <message id="Run_Manual">
        <source></source>
        <translatorcomment>English: Manual</translatorcomment>
        <translation>手動</translation>
    </message>
    <message id="Run_Not_Isolated">
        <source></source>
        <translatorcomment>English: Not isolated</translatorcomment>
        <translation>隔離なし</translation>
    </message>
    <message id="Run_Scheduled">
        <source></source>
        <translatorcomment>English: Scheduled</translatorcomment>
        <translation>スケジュール</translation>
    </message>
    <message id="Running">
        <source></source>
        <translatorcomment>English: Running</translatorcomment>
        <translation>実行中</translation>
    </message>
    <message id="Runs">
        <source></source>
        <translatorcomment>English: Runs</translatorcomment>
        <translation>実行履歴</translation>
    </message>
    <message id="Sandbox_Program_Missing">
        <source></source>
        <translatorcomment>English: The sandbox program %1 could not be started</translatorcomment>
        <translation>サンドボックスプログラム %1 を起動できませんでした</translation>
    </message>
    <message id="Sandbox_Trial_Failed">
        <source></source>
        <translatorcomment>English: The trial sandbox failed (exit status %1)</translatorcomment>
        <translation>試験用サンドボックスが失敗しました (終了ステータス %1)</translation>
    </message>
    <message id="Sandbox_Trial_Timed_Out">
        <source></source>
        <translatorcomment>English: The trial sandbox did not end in time</translatorcomment>
        <translation>試験用サンドボックスが時間内に終了しませんでした</translation>
    </message>
    <message id="Save">
        <source></source>
        <translatorcomment>English: Save</translatorcomment>
        <translation>保存</translation>
    </message>
    <message id="Schedule">
        <source></source>
        <translatorcomment>English: Schedule</translatorcomment>
        <translation>スケジュール</translation>
    </message>
    <message id="Schedule_Day">
        <source></source>
        <translatorcomment>English: Every day</translatorcomment>
        <translation>毎日</translation>
    </message>
    <message id="Schedule_Hour">
        <source></source>
        <translatorcomment>English: Every hour</translatorcomment>
        <translation>毎時</translation>
    </message>
    <message id="Schedule_Minute">
        <source></source>
        <translatorcomment>English: Every minute</translatorcomment>
        <translation>毎分</translation>
    </message>
    <message id="Schedule_Month">
        <source></source>
        <translatorcomment>English: Every month</translatorcomment>
        <translation>毎月</translation>
    </message>
    <message id="Schedule_None">
        <source></source>
        <translatorcomment>English: No schedule</translatorcomment>
        <translation>スケジュールなし</translation>
    </message>
    <message id="Schedule_Week">
        <source></source>
        <translatorcomment>English: Every week</translatorcomment>
        <translation>毎週</translation>
    </message>
    <message id="Second">
        <source></source>
        <translatorcomment>English: Second</translatorcomment>
        <translation>秒</translation>
    </message>
    <message id="Settings">
        <source></source>
        <translatorcomment>English: Settings</translatorcomment>
        <translation>設定</translation>
    </message>
    <message id="Sign_In">
        <source></source>
        <translatorcomment>English: Sign in</translatorcomment>
        <translation>サインイン</translation>
    </message>
    <message id="Sign_In_Link_Copied">
        <source></source>
        <translatorcomment>English: Sign-in link copied</translatorcomment>
        <translation>サインインリンクをコピーしました</translation>
    </message>
    <message id="Sign_In_Tip">
        <source></source>
        <translatorcomment>English: Sign in to use your agents</translatorcomment>
        <translation>サインインしてエージェントを使いましょう</translation>
    </message>
    <message id="Sign_In_Waiting">
        <source></source>
        <translatorcomment>English: Waiting for sign-in in the browser…</translatorcomment>
        <translation>ブラウザでのサインインを待っています…</translation>
    </message>
    <message id="Sign_Out">
        <source></source>
        <translatorcomment>English: Sign out</translatorcomment>
        <translation>サインアウト</translation>
    </message>
    <message id="Sign_Up">
        <source></source>
        <translatorcomment>English: Sign up</translatorcomment>
        <translation>新規登録</translation>
    </message>
    <message id="Sign_Up_Tip">
        <source></source>
        <translatorcomment>English: No account yet?</translatorcomment>
        <translation>アカウントをお持ちでない方</translation>
    </message>
    <message id="Start_At_Login">
        <source></source>
        <translatorcomment>English: Start at login</translatorcomment>
        <translation>ログイン時に起動</translation>
    </message>
    <message id="Status">
        <source></source>
        <translatorcomment>English: Status</translatorcomment>
        <translation>ステータス</translation>
    </message>
    <message id="Stop">
        <source></source>
        <translatorcomment>English: Stop</translatorcomment>
        <translation>停止</translation>
    </message>
    <message id="Store_Set_Aside_Notice">
        <source></source>
        <translatorcomment>English: The local store was damaged and has been kept as %1; a new one was started.</translatorcomment>
        <translation>ローカルストアが破損していたため %1 として保管し、新しいストアを作成しました。</translation>
    </message>
    <message id="Submit">
        <source></source>
        <translatorcomment>English: Submit</translatorcomment>
        <translation>送信</translation>
    </message>
    <message id="Terms_Of_Service">
        <source></source>
        <translatorcomment>English: Terms of service</translatorcomment>
        <translation>利用規約</translation>
    </message>
    <message id="Theme">
        <source></source>
        <translatorcomment>English: Theme</translatorcomment>
        <translation>テーマ</translation>
    </message>
    <message id="Theme_Dark">
        <source></source>
        <translatorcomment>English: Dark</translatorcomment>
        <translation>ダーク</translation>
    </message>
    <message id="Theme_Light">
        <source></source>
        <translatorcomment>English: Light</translatorcomment>
        <translation>ライト</translation>
    </message>
    <message id="Theme_System">
        <source></source>
        <translatorcomment>English: System</translatorcomment>
        <translation>システム</translation>
    </message>
    <message id="Transcation_History">
        <source></source>
        <translatorcomment>English: Transaction history</translatorcomment>
        <translation>取引履歴</translation>
    </message>
    <message id="USD">
        <source></source>
        <translatorcomment>English: USD</translatorcomment>
        <translation>USD</translation>
    </message>
    <message id="Update">
        <source></source>
        <translatorcomment>English: Update</translatorcomment>
        <translation>変更</translation>
    </message>
    <message id="Upgrade">
        <source></source>
        <translatorcomment>English: Upgrade</translatorcomment>
        <translation>アップデート</translation>
    </message>
    <message id="VMR">
        <source></source>
        <translatorcomment>English: VMR</translatorcomment>
        <translation>VMR</translation>
    </message>
    <message id="Version">
        <source></source>
        <translatorcomment>English: Version</translatorcomment>
        <translation>バージョン</translation>
    </message>
    <message id="View_Usage">
        <source></source>
        <translatorcomment>English: View usage</translatorcomment>
        <translation>使用状況を見る</translation>
    </message>
    <message id="Wallet">
        <source></source>
        <translatorcomment>English: Wallet</translatorcomment>
        <translation>ウォレット</translation>
    </message>
    <message id="X">
        <source></source>
        <translatorcomment>English: X</translatorcomment>
        <translation>X</translation>
    </message>
    <message id="Run_Succeeded">
        <source></source>
        <translatorcomment>English: Finished</translatorcomment>
        <translation>完了</translation>
    </message>
    <message id="Run_Failed_Status">
        <source></source>
        <translatorcomment>English: Failed (exit status %1)</translatorcomment>
        <translation>失敗 (終了ステータス %1)</translation>
    </message>
    <message id="Run_Not_Started">
        <source></source>
        <translatorcomment>English: Did not start</translatorcomment>
        <translation>開始されませんでした</translation>
    </message>
    <message id="Run_Interrupted">
        <source></source>
        <translatorcomment>English: Interrupted</translatorcomment>
        <translation>中断</translation>
    </message>
    <message id="Run_Agent_Removed">
        <source></source>
        <translatorcomment>English: Stopped: agent removed</translatorcomment>
        <translation>停止: エージェントが削除されました</translation>
    </message>
    <message id="No_Runs_Yet">
        <source></source>
        <translatorcomment>English: No runs yet</translatorcomment>
        <translation>まだ実行履歴はありません</translation>
    </message>
    <message id="Run_Log">
        <source></source>
        <translatorcomment>English: Run log</translatorcomment>
        <translation>実行ログ</translation>
    </message>
    <message id="Log_Missing">
        <source></source>
        <translatorcomment>English: This run's log file is no longer there.</translatorcomment>
        <translation>この実行のログファイルはもうありません。</translation>
    </message>
    <message id="Log_Empty">
        <source></source>
        <translatorcomment>English: This run's log is empty.</translatorcomment>
        <translation>この実行のログは空です。</translation>
    </message>
    <message id="Log_Changed">
        <source></source>
        <translatorcomment>English: The log file was changed or removed; showing what was read before.</translatorcomment>
        <translation>ログファイルが変更または削除されました。以前に読み込んだ内容を表示しています。</translation>
    </message>
    <message id="Log_Not_A_File">
        <source></source>
        <translatorcomment>English: This log was replaced by something other than a log file, so it is not shown.</translatorcomment>
        <translation>このログはログファイル以外のものに置き換えられたため、表示されません。</translation>
    </message>
    <message id="Log_Memory_Limit">
        <source></source>
        <translatorcomment>English: Earlier parts of this long log are not shown; open the log folder to read them.</translatorcomment>
        <translation>この長いログの前半は表示されません。読むにはログフォルダーを開いてください。</translation>
    </message>
    <message id="Run_Finished_Notice">
        <source></source>
        <translatorcomment>English: The run finished.</translatorcomment>
        <translation>実行が完了しました。</translation>
    </message>
    <message id="Run_Failed_Notice">
        <source></source>
        <translatorcomment>English: The run failed with exit status %1.</translatorcomment>
        <translation>実行は終了ステータス %1 で失敗しました。</translation>
    </message>
    <message id="Run_Not_Started_Notice">
        <source></source>
        <translatorcomment>English: The run could not start: %1</translatorcomment>
        <translation>実行を開始できませんでした: %1</translation>
    </message>
    <message id="Run_Agent_Removed_Notice">
        <source></source>
        <translatorcomment>English: The run was stopped: the agent was removed from the service.</translatorcomment>
        <translation>実行を停止しました: エージェントがサービスから削除されました。</translation>
    </message>
</context>
</TS>
