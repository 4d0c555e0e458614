<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ru">
<context>
    <name></name>
    <message id="Account">
        <source></source>
        <translatorcomment>English: Account</translatorcomment>
        <translation>Аккаунт</translation>
    </message>
    <message id="Agent_Browser_Already_Open">
        <source></source>
        <translatorcomment>English: The agent browser is already open.</translatorcomment>
        <translation>Браузер агентов уже открыт.</translation>
    </message>
    <message id="Agent_Browser_Not_Opened">
        <source></source>
        <translatorcomment>English: The agent browser could not be opened.</translatorcomment>
        <translation>Не удалось открыть браузер агентов.</translation>
    </message>
    <message id="Agent_Goal">
        <source></source>
        <translatorcomment>English: Goal</translatorcomment>
        <translation>Цель</translation>
    </message>
    <message id="Agent_Interactive_Tip">
        <source></source>
        <translatorcomment>English: Waiting for your response</translatorcomment>
        <translation>Ожидает вашего ответа</translation>
    </message>
    <message id="Agent_Introduction">
        <source></source>
        <translatorcomment>English: Introduction</translatorcomment>
        <translation>Описание</translation>
    </message>
    <message id="Agent_Settings">
        <source></source>
        <translatorcomment>English: Agent settings</translatorcomment>
        <translation>Настройки агента</translation>
    </message>
    <message id="Agents">
        <source></source>
        <translatorcomment>English: Agents</translatorcomment>
        <translation>Агенты</translation>
    </message>
    <message id="Agents_Running">
        <source></source>
        <translatorcomment>English: Agents running: %1</translatorcomment>
        <translation>Работающих агентов: %1</translation>
    </message>
    <message id="Background_Running">
        <source></source>
        <translatorcomment>English: Run in the background</translatorcomment>
        <translation>Работать в фоне</translation>
    </message>
    <message id="Background_Running_Needs_Tray">
        <source></source>
        <translatorcomment>English: Needs a system tray, which this desktop does not offer.</translatorcomment>
        <translation>Нужен системный лоток, которого нет на этом рабочем столе.</translation>
    </message>
    <message id="Background_Running_Notice">
        <source></source>
        <translatorcomment>English: Velmoran keeps running in the background. Open it again from the tray icon.</translatorcomment>
        <translation>Velmoran продолжает работать в фоне. Открыть его снова можно через значок в трее.</translation>
    </message>
    <message id="Balance">
        <source></source>
        <translatorcomment>English: Balance</translatorcomment>
        <translation>Баланс</translation>
    </message>
    <message id="Balance_Low">
        <source></source>
        <translatorcomment>English: Low balance</translatorcomment>
        <translation>Мало средств</translation>
    </message>
    <message id="Balance_Zero">
        <source></source>
        <translatorcomment>English: No balance left</translatorcomment>
        <translation>Нет средств</translation>
    </message>
    <message id="Blockchain">
        <source></source>
        <translatorcomment>English: Blockchain</translatorcomment>
        <translation>Блокчейн</translation>
    </message>
    <message id="Building">
        <source></source>
        <translatorcomment>English: Building</translatorcomment>
        <translation>Сборка</translation>
    </message>
    <message id="Cancel">
        <source></source>
        <translatorcomment>English: Cancel</translatorcomment>
        <translation>Отмена</translation>
    </message>
    <message id="Chat_File_Not_Saved">
        <source></source>
        <translatorcomment>English: “%1” was not saved.</translatorcomment>
        <translation>«%1» не сохранён.</translation>
    </message>
    <message id="Chat_File_Not_Saved_No_Permission">
        <source></source>
        <translatorcomment>English: “%1” was not saved: you have no permission to write to that folder.</translatorcomment>
        <translation>«%1» не сохранён: нет прав на запись в эту папку.</translation>
    </message>
    <message id="Chat_File_Not_Saved_No_Space">
        <source></source>
        <translatorcomment>English: “%1” was not saved: the disk is full.</translatorcomment>
        <translation>«%1» не сохранён: диск заполнен.</translation>
    </message>
    <message id="Chat_File_Not_Saved_Refused">
        <source></source>
        <translatorcomment>English: “%1” was not saved: the service did not hand over the file.</translatorcomment>
        <translation>«%1» не сохранён: сервис не выдал файл.</translation>
    </message>
    <message id="Chat_File_Saved_As">
        <source></source>
        <translatorcomment>English: Saved as “%1”</translatorcomment>
        <translation>Сохранено как «%1»</translation>
    </message>
    <message id="Chat_Message_Too_Large">
        <source></source>
        <translatorcomment>English: A message of %1 was too large to show.</translatorcomment>
        <translation>Сообщение размером %1 слишком велико для показа.</translation>
    </message>
    <message id="Choose_Folder">
        <source></source>
        <translatorcomment>English: Choose a folder</translatorcomment>
        <translation>Выберите папку</translation>
    </message>
    <message id="Cloning">
        <source></source>
        <translatorcomment>English: Duplicating</translatorcomment>
        <translation>Копирование</translation>
    </message>
    <message id="Close">
        <source></source>
        <translatorcomment>English: Close</translatorcomment>
        <translation>Закрыть</translation>
    </message>
    <message id="Closed_Unexpectedly">
        <source></source>
        <translatorcomment>English: Velmoran closed unexpectedly</translatorcomment>
        <translation>Velmoran неожиданно закрылся</translation>
    </message>
    <message id="Code_Used">
        <source></source>
        <translatorcomment>English: Used</translatorcomment>
        <translation>Использован</translation>
    </message>
    <message id="Coiped">
        <source></source>
        <translatorcomment>English: Copied</translatorcomment>
        <translation>Скопировано</translation>
    </message>
    <message id="Config">
        <source></source>
        <translatorcomment>English: Configure</translatorcomment>
        <translation>Настроить</translation>
    </message>
    <message id="Console">
        <source></source>
        <translatorcomment>English: Console</translatorcomment>
        <translation>Консоль</translation>
    </message>
    <message id="Copy">
        <source></source>
        <translatorcomment>English: Copy</translatorcomment>
        <translation>Копировать</translation>
    </message>
    <message id="Copy_Diagnostics">
        <source></source>
        <translatorcomment>English: Copy diagnostics</translatorcomment>
        <translation>Копировать диагностику</translation>
    </message>
    <message id="Copy_Invitation_Code">
        <source></source>
        <translatorcomment>English: Copy code</translatorcomment>
        <translation>Копировать код</translation>
    </message>
    <message id="Copy_Sign_In_Link">
        <source></source>
        <translatorcomment>English: Copy sign-in link</translatorcomment>
        <translation>Копировать ссылку для входа</translation>
    </message>
    <message id="Copyright">
        <source></source>
        <translatorcomment>English: © Halberk. All rights reserved.</translatorcomment>
        <translation>© Halberk. Все права защищены.</translation>
    </message>
    <message id="Create_New_Agent">
        <source></source>
        <translatorcomment>English: Create new agent</translatorcomment>
        <translation>Создать агента</translation>
    </message>
    <message id="DEV">
        <source></source>
        <translatorcomment>English: DEV</translatorcomment>
        <translation>DEV</translation>
    </message>
    <message id="Destroy">
        <source></source>
        <translatorcomment>English: Delete</translatorcomment>
        <translation>Удалить</translation>
    </message>
    <message id="Destroy_Agent_Message">
        <source></source>
        <translatorcomment>English: The agent is deleted at the service for good, with its settings, schedule and messages on this computer.</translatorcomment>
        <translation>Агент будет навсегда удалён из сервиса вместе с его настройками, расписанием и сообщениями на этом компьютере.</translation>
    </message>
    <message id="Destroy_Agent_Title">
        <source></source>
        <translatorcomment>English: Delete this agent?</translatorcomment>
        <translation>Удалить этого агента?</translation>
    </message>
    <message id="Diagnostics">
        <source></source>
        <translatorcomment>English: Diagnostics</translatorcomment>
        <translation>Диагностика</translation>
    </message>
    <message id="Diagnostics_Copied">
        <source></source>
        <translatorcomment>English: Diagnostics copied</translatorcomment>
        <translation>Диагностика скопирована</translation>
    </message>
    <message id="Discord">
        <source></source>
        <translatorcomment>English: Discord</translatorcomment>
        <translation>Discord</translation>
    </message>
    <message id="Dismiss">
        <source></source>
        <translatorcomment>English: Dismiss</translatorcomment>
        <translation>Скрыть</translation>
    </message>
    <message id="Domain">
        <source></source>
        <translatorcomment>English: Domain</translatorcomment>
        <translation>Область</translation>
    </message>
    <message id="Download">
        <source></source>
        <translatorcomment>English: Download</translatorcomment>
        <translation>Скачать</translation>
    </message>
    <message id="Draft">
        <source></source>
        <translatorcomment>English: Draft</translatorcomment>
        <translation>Черновик</translation>
    </message>
    <message id="Duplicate">
        <source></source>
        <translatorcomment>English: Duplicate</translatorcomment>
        <translation>Дублировать</translation>
    </message>
    <message id="Email">
        <source></source>
        <translatorcomment>English: Email</translatorcomment>
        <translation>Эл. почта</translation>
    </message>
    <message id="Env_Loading">
        <source></source>
        <translatorcomment>English: Installing the agent runtime…</translatorcomment>
        <translation>Установка среды выполнения…</translation>
    </message>
    <message id="Failed">
        <source></source>
        <translatorcomment>English: Failed</translatorcomment>
        <translation>Сбой</translation>
    </message>
    <message id="Hide">
        <source></source>
        <translatorcomment>English: Hide</translatorcomment>
        <translation>Скрыть</translation>
    </message>
    <message id="Hour">
        <source></source>
        <translatorcomment>English: Hour</translatorcomment>
        <translation>Часы</translation>
    </message>
    <message id="Invitation_Code">
        <source></source>
        <translatorcomment>English: Invitation codes</translatorcomment>
        <translation>Коды приглашения</translation>
    </message>
    <message id="Invite">
        <source></source>
        <translatorcomment>English: Invite</translatorcomment>
        <translation>Пригласить</translation>
    </message>
    <message id="Isolate_Agents">
        <source></source>
        <translatorcomment>English: Isolate agents</translatorcomment>
        <translation>Изолировать агентов</translation>
    </message>
    <message id="Isolation_Off_Message">
        <source></source>
        <translatorcomment>English: Agents will be able to read and change all your files, including keys and passwords. Turn this off only if you trust every agent you run.</translatorcomment>
        <translation>Агенты смогут читать и изменять все ваши файлы, включая ключи и пароли. Отключайте, только если доверяете каждому запускаемому агенту.</translation>
    </message>
    <message id="Isolation_Off_Title">
        <source></source>
        <translatorcomment>English: Turn off isolation?</translatorcomment>
        <translation>Отключить изоляцию?</translation>
    </message>
    <message id="Isolation_Turn_Off">
        <source></source>
        <translatorcomment>English: Turn Off</translatorcomment>
        <translation>Отключить</translation>
    </message>
    <message id="Isolation_Unavailable_Notice">
        <source></source>
        <translatorcomment>English: Agents run without isolation on this system</translatorcomment>
        <translation>В этой системе агенты работают без изоляции</translation>
    </message>
    <message id="Network_Isolation_Unavailable_Notice">
        <source></source>
        <translatorcomment>English: Isolated agents share this computer's network</translatorcomment>
        <translation>Изолированные агенты используют сеть этого компьютера</translation>
    </message>
    <message id="Keychain_Not_Answering_Notice">
        <source></source>
        <translatorcomment>English: The keychain does not answer. Signing in waits until it does.</translatorcomment>
        <translation>Связка ключей не отвечает. Вход подождёт, пока она не ответит.</translation>
    </message>
    <message id="Language">
        <source></source>
        <translatorcomment>English: Language</translatorcomment>
        <translation>Язык</translation>
    </message>
    <message id="Loading">
        <source></source>
        <translatorcomment>English: Loading…</translatorcomment>
        <translation>Загрузка…</translation>
    </message>
    <message id="Market">
        <source></source>
        <translatorcomment>English: Market</translatorcomment>
        <translation>Магазин</translation>
    </message>
    <message id="Minute">
        <source></source>
        <translatorcomment>English: Minute</translatorcomment>
        <translation>Минуты</translation>
    </message>
    <message id="More">
        <source></source>
        <translatorcomment>English: More</translatorcomment>
        <translation>Ещё</translation>
    </message>
    <message id="Next_Month">
        <source></source>
        <translatorcomment>English: Next month</translatorcomment>
        <translation>Следующий месяц</translation>
    </message>
    <message id="Next_Run">
        <source></source>
        <translatorcomment>English: Next run</translatorcomment>
        <translation>Следующий запуск</translation>
    </message>
    <message id="No_Agent_Tip">
        <source></source>
        <translatorcomment>English: No agent selected. Create one or choose one from the list.</translatorcomment>
        <translation>Агент не выбран. Создайте нового или выберите из списка.</translation>
    </message>
    <message id="Notifications">
        <source></source>
        <translatorcomment>English: Notifications</translatorcomment>
        <translation>Уведомления</translation>
    </message>
    <message id="OK">
        <source></source>
        <translatorcomment>English: OK</translatorcomment>
        <translation>ОК</translation>
    </message>
    <message id="Open_Agent_Browser">
        <source></source>
        <translatorcomment>English: Open agent browser</translatorcomment>
        <translation>Открыть браузер агента</translation>
    </message>
    <message id="Open_Log_Folder">
        <source></source>
        <translatorcomment>English: Open log folder</translatorcomment>
        <translation>Открыть папку с журналом</translation>
    </message>
    <message id="Open_Logs_Folder">
        <source></source>
        <translatorcomment>English: Open logs folder</translatorcomment>
        <translation>Открыть папку журналов</translation>
    </message>
    <message id="Open_Velmoran">
        <source></source>
        <translatorcomment>English: Open Velmoran</translatorcomment>
        <translation>Открыть Velmoran</translation>
    </message>
    <message id="Payment_History">
        <source></source>
        <translatorcomment>English: Payment history</translatorcomment>
        <translation>История платежей</translation>
    </message>
    <message id="Platform_Mobile_Only">
        <source></source>
        <translatorcomment>English: This agent runs on mobile only</translatorcomment>
        <translation>Этот агент работает только на мобильных устройствах</translation>
    </message>
    <message id="Platform_Web_Only">
        <source></source>
        <translatorcomment>English: This agent runs on the web only</translatorcomment>
        <translation>Этот агент работает только в веб-версии</translation>
    </message>
    <message id="Points">
        <source></source>
        <translatorcomment>English: Points</translatorcomment>
        <translation>Баллы</translation>
    </message>
    <message id="Previous_Month">
        <source></source>
        <translatorcomment>English: Previous month</translatorcomment>
        <translation>Предыдущий месяц</translation>
    </message>
    <message id="Privacy_Policy">
        <source></source>
        <translatorcomment>English: Privacy policy</translatorcomment>
        <translation>Конфиденциальность</translation>
    </message>
    <message id="Profile">
        <source></source>
        <translatorcomment>English: Profile</translatorcomment>
        <translation>Профиль</translation>
    </message>
    <message id="Quit">
        <source></source>
        <translatorcomment>English: Quit</translatorcomment>
        <translation>Выйти из программы</translation>
    </message>
    <message id="Ready">
        <source></source>
        <translatorcomment>English: Ready</translatorcomment>
        <translation>Готов</translation>
    </message>
    <message id="Reconnecting">
        <source></source>
        <translatorcomment>English: Reconnecting…</translatorcomment>
        <translation>Переподключение…</translation>
    </message>
    <message id="Refresh_Agents">
        <source></source>
        <translatorcomment>English: Refresh agents</translatorcomment>
        <translation>Обновить агентов</translation>
    </message>
    <message id="Retry_Runtime_Installation">
        <source></source>
        <translatorcomment>English: Retry runtime installation</translatorcomment>
        <translation>Повторить установку среды выполнения</translation>
    </message>
    <message id="Reveal">
        <source></source>
        <translatorcomment>English: Show</translatorcomment>
        <translation>Показать</translation>
    </message>
    <message id="Run">
        <source></source>
        <translatorcomment>English: Run</translatorcomment>
        <translation>Запустить</translation>
    </message>
    <message id="Run_Disk_Full_Notice">
        <source></source>
        <translatorcomment>English: The disk is full: the run of “%1” could not be recorded completely.</translatorcomment>
        <translation>Диск заполнен: запуск «%1» не удалось записать полностью.</translation>
    </message>
    <message id="Run_Failed_Disk_Full">
        <source></source>
        <translatorcomment>English: Failed: disk full</translatorcomment>
        <translation>Сбой: диск заполнен</translation>
    </message>
    <message id="Run_Disk_Full">
        <source></source>
        <translatorcomment>English: Disk full</translatorcomment>
        <translation>Диск заполнен</translation>
    </message>
    <message id="Run_Agent_Folder_Unwritable">
        <source></source>
        <translatorcomment>English: The agent's folder cannot be written</translatorcomment>
        <translation>Не удаётся записать в папку агента</translation>
    </message>
    <message id="Run_Isolated">
        <source></source>
        <translatorcomment>English: Isolated</translatorcomment>
        <translation>Изолирован</translation>
    </message>
    <message id="Run_Isolated_Shared_Network">
        <source></source>
        <translatorcomment>English: Isolated, sharing the network</translatorcomment>
        <translation>Изолирован, сеть общая</translation>
    </message>
    <message id="Run_Manual">
        <source></source>
        <translatorcomment>English: Manual</translatorcomment>
        <translation>Вручную</translation>
    </message>
    <message id="Run_Not_Isolated">
        <source></source>
        <translatorcomment>English: Not isolated</translatorcomment>
        <translation>Без изоляции</translation>
    </message>
    <message id="Run_Scheduled">
        <source></source>
        <translatorcomment>English: Scheduled</translatorcomment>
        <translation>По расписанию</translation>
    </message>
    <message id="Running">
        <source></source>
        <translatorcomment>English: Running</translatorcomment>
        <translation>Работает</translation>
    </message>
    <message id="Runs">
        <source></source>
        <translatorcomment>English: Runs</translatorcomment>
        <translation>Запуски</translation>
    </message>
    <message id="Sandbox_Program_Missing">
        <source></source>
        <translatorcomment>English: The sandbox program %1 could not be started</translatorcomment>
        <translation>Не удалось запустить программу песочницы %1</translation>
    </message>
    <message id="Sandbox_Trial_Failed">
        <source></source>
        <translatorcomment>English: The trial sandbox failed (exit status %1)</translatorcomment>
        <translation>Пробная песочница завершилась с ошибкой (код выхода %1)</translation>
    </message>
    <message id="Sandbox_Trial_Timed_Out">
        <source></source>
        <translatorcomment>English: The trial sandbox did not end in time</translatorcomment>
        <translation>Пробная песочница не завершилась вовремя</translation>
    </message>
    <message id="Save">
        <source></source>
        <translatorcomment>English: Save</translatorcomment>
        <translation>Сохранить</translation>
    </message>
    <message id="Schedule">
        <source></source>
        <translatorcomment>English: Schedule</translatorcomment>
        <translation>Расписание</translation>
    </message>
    <message id="Schedule_Day">
        <source></source>
        <translatorcomment>English: Every day</translatorcomment>
        <translation>Каждый день</translation>
    </message>
    <message id="Schedule_Hour">
        <source></source>
        <translatorcomment>English: Every hour</translatorcomment>
        <translation>Каждый час</translation>
    </message>
    <message id="Schedule_Minute">
        <source></source>
        <translatorcomment>English: Every minute</translatorcomment>
        <translation>Каждую минуту</translation>
    </message>
    <message id="Schedule_Month">
        <source></source>
        <translatorcomment>English: Every month</translatorcomment>
        <translation>Каждый месяц</translation>
    </message>
    <message id="Schedule_None">
        <source></source>
        <translatorcomment>English: No schedule</translatorcomment>
        <translation>Без расписания</translation>
    </message>
    <message id="Schedule_Week">
        <source></source>
        <translatorcomment>English: Every week</translatorcomment>
        <translation>Каждую неделю</translation>
    </message>
    <message id="Second">
        <source></source>
        <translatorcomment>English: Second</translatorcomment>
        <translation>Секунды</translation>
    </message>
    <message id="Settings">
        <source></source>
        <translatorcomment>English: Settings</translatorcomment>
        <translation>Настройки</translation>
    </message>
    <message id="Sign_In">
        <source></source>
        <translatorcomment>English: Sign in</translatorcomment>
        <translation>Войти</translation>
    </message>
    <message id="Sign_In_Link_Copied">
        <source></source>
        <translatorcomment>English: Sign-in link copied</translatorcomment>
        <translation>Ссылка для входа скопирована</translation>
    </message>
    <message id="Sign_In_Tip">
        <source></source>
        <translatorcomment>English: Sign in to use your agents</translatorcomment>
        <translation>Войдите, чтобы работать со своими агентами</translation>
    </message>
    <message id="Sign_In_Waiting">
        <source></source>
        <translatorcomment>English: Waiting for sign-in in the browser…</translatorcomment>
        <translation>Ожидание входа в браузере…</translation>
    </message>
    <message id="Sign_Out">
        <source></source>
        <translatorcomment>English: Sign out</translatorcomment>
        <translation>Выйти</translation>
    </message>
    <message id="Sign_Up">
        <source></source>
        <translatorcomment>English: Sign up</translatorcomment>
        <translation>Зарегистрироваться</translation>
    </message>
    <message id="Sign_Up_Tip">
        <source></source>
        <translatorcomment>English: No account yet?</translatorcomment>
        <translation>Нет аккаунта?</translation>
    </message>
    <message id="Start_At_Login">
        <source></source>
        <translatorcomment>English: Start at login</translatorcomment>
        <translation>Запускать при входе в систему</translation>
    </message>
    <message id="Status">
        <source></source>
        <translatorcomment>English: Status</translatorcomment>
        <translation>Статус</translation>
    </message>
    <message id="Stop">
        <source></source>
        <translatorcomment>English: Stop</translatorcomment>
        <translation>Остановить</translation>
    </message>
    <message id="Store_Set_Aside_Notice">
        <source></source>
        <translatorcomment>English: The local store was damaged and has been kept as %1; a new one was started.</translatorcomment>
        <translation>Локальное хранилище было повреждено и сохранено как %1; создано новое.</translation>
    </message>
    <message id="Submit">
        <source></source>
        <translatorcomment>English: Submit</translatorcomment>
        <translation>Отправить</translation>
    </message>
    <message id="Terms_Of_Service">
        <source></source>
        <translatorcomment>English: Terms of service</translatorcomment>
        <translation>Условия использования</translation>
    </message>
    <message id="Theme">
        <source></source>
        <translatorcomment>English: Theme</translatorcomment>
        <translation>Тема</translation>
    </message>
    <message id="Theme_Dark">
        <source></source>
        <translatorcomment>English: Dark</translatorcomment>
        <translation>Тёмная</translation>
    </message>
    <message id="Theme_Light">
        <source></source>
        <translatorcomment>English: Light</translatorcomment>
        <translation>Светлая</translation>
    </message>
    <message id="Theme_System">
        <source></source>
        <translatorcomment>English: System</translatorcomment>
        <translation>Системная</translation>
    </message>
    <message id="Transcation_History">
        <source></source>
        <translatorcomment>English: Transaction history</translatorcomment>
        <translation>История операций</translation>
    </message>
    <message id="USD">
        <source></source>
        <translatorcomment>English: USD</translatorcomment>
        <translation>USD</translation>
    </message>
    <message id="Update">
        <source></source>
        <translatorcomment>English: Update</translatorcomment>
        <translation>Изменить</translation>
    </message>
    <message id="Upgrade">
        <source></source>
        <translatorcomment>English: Upgrade</translatorcomment>
        <translation>Обновить</translation>
    </message>
    <message id="VMR">
        <source></source>
        <translatorcomment>English: VMR</translatorcomment>
        <translation>VMR</translation>
    </message>
    <message id="Version">
        <source></source>
        <translatorcomment>English: Version</translatorcomment>
        <translation>Версия</translation>
    </message>
    <message id="View_Usage">
        <source></source>
        <translatorcomment>English: View usage</translatorcomment>
        <translation>Расход средств</translation>
    </message>
    <message id="Wallet">
        <source></source>
        <translatorcomment>English: Wallet</translatorcomment>
        <translation>Кошелёк</translation>
    </message>
    <message id="X">
        <source></source>
        <translatorcomment>English: X</translatorcomment>
        <translation>X</translation>
    </message>
    <message id="Run_Succeeded">
        <source></source>
        <translatorcomment>English: Finished</translatorcomment>
        <translation>Завершён</translation>
    </message>
    <message id="Run_Failed_Status">
        <source></source>
        <translatorcomment>English: Failed (exit status %1)</translatorcomment>
        <translation>Ошибка (код завершения %1)</translation>
    </message>
    <message id="Run_Not_Started">
        <source></source>
        <translatorcomment>English: Did not start</translatorcomment>
        <translation>Не запущен</translation>
    </message>
    <message id="Run_Interrupted">
        <source></source>
        <translatorcomment>English: Interrupted</translatorcomment>
        <translation>Прерван</translation>
    </message>
    <message id="Run_Agent_Removed">
        <source></source>
        <translatorcomment>English: Stopped: agent removed</translatorcomment>
        <translation>Остановлен: агент удалён</translation>
    </message>
    <message id="No_Runs_Yet">
        <source></source>
        <translatorcomment>English: No runs yet</translatorcomment>
        <translation>Запусков пока нет</translation>
    </message>
    <message id="Run_Log">
        <source></source>
        <translatorcomment>English: Run log</translatorcomment>
        <translation>Журнал запуска</translation>
    </message>
    <message id="Log_Missing">
        <source></source>
        <translatorcomment>English: This run's log file is no longer there.</translatorcomment>
        <translation>Файла журнала этого запуска больше нет.</translation>
    </message>
    <message id="Log_Empty">
        <source></source>
        <translatorcomment>English: This run's log is empty.</translatorcomment>
        <translation>Журнал этого запуска пуст.</translation>
    </message>
    <message id="Log_Changed">
        <source></source>
        <translatorcomment>English: The log file was changed or removed; showing what was read before.</translatorcomment>
        <translation>Файл журнала изменён или удалён; показано прочитанное ранее.</translation>
    </message>
    <message id="Log_Not_A_File">
        <source></source>
        <translatorcomment>English: This log was replaced by something other than a log file, so it is not shown.</translatorcomment>
        <translation>Этот журнал заменён чем-то, что не является файлом журнала, поэтому он не показан.</translation>
    </message>
    <message id="Log_Memory_Limit">
        <source></source>
        <translatorcomment>English: Earlier parts of this long log are not shown; open the log folder to read them.</translatorcomment>
        <translation>Начало этого длинного журнала не показано; откройте папку журнала, чтобы прочитать его.</translation>
    </message>
    <message id="Run_Finished_Notice">
        <source></source>
        <translatorcomment>English: The run finished.</translatorcomment>
        <translation>Запуск завершён.</translation>
    </message>
    <message id="Run_Failed_Notice">
        <source></source>
        <translatorcomment>English: The run failed with exit status %1.</translatorcomment>
        <translation>Запуск завершился с ошибкой, код %1.</translation>
    </message>
    <message id="Run_Not_Started_Notice">
        <source></source>
        <translatorcomment>English: The run could not start: %1</translatorcomment>
        <translation>Не удалось начать запуск: %1</translation>
    </message>
    <message id="Run_Agent_Removed_Notice">
        <source></source>
        <translatorcomment>English: The run was stopped: the agent was removed from the service.</translatorcomment>
        <translation>Запуск остановлен: агент удалён из сервиса.</translation>
    </message>
</context>
</TS>
