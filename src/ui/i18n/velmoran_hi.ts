<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="hi">
<context>
    <name></name>
    <message id="Account">
        <source></source>
        <translatorcomment>English: Account</translatorcomment>
        <translation>खाता</translation>
    </message>
    <message id="Agent_Browser_Already_Open">
        <source></source>
        <translatorcomment>English: The agent browser is already open.</translatorcomment>
        <translation>एजेंट ब्राउज़र पहले से खुला है।</translation>
    </message>
    <message id="Agent_Browser_Not_Opened">
        <source></source>
        <translatorcomment>English: The agent browser could not be opened.</translatorcomment>
        <translation>एजेंट ब्राउज़र खोला नहीं जा सका।</translation>
    </message>
    <message id="Agent_Goal">
        <source></source>
        <translatorcomment>English: Goal</translatorcomment>
        <translation>लक्ष्य</translation>
    </message>
    <message id="Agent_Interactive_Tip">
        <source></source>
        <translatorcomment>English: Waiting for your response</translatorcomment>
        <translation>आपके जवाब का इंतज़ार है</translation>
    </message>
    <message id="Agent_Introduction">
        <source></source>
        <translatorcomment>English: Introduction</translatorcomment>
        <translation>परिचय</translation>
    </message>
    <message id="Agent_Settings">
        <source></source>
        <translatorcomment>English: Agent settings</translatorcomment>
        <translation>एजेंट सेटिंग्स</translation>
    </message>
    <message id="Agents">
        <source></source>
        <translatorcomment>English: Agents</translatorcomment>
        <translation>एजेंट</translation>
    </message>
    <message id="Agents_Running">
        <source></source>
        <translatorcomment>English: Agents running: %1</translatorcomment>
        <translation>चल रहे एजेंट: %1</translation>
    </message>
    <message id="Background_Running">
        <source></source>
        <translatorcomment>English: Run in the background</translatorcomment>
        <translation>बैकग्राउंड में चलाएँ</translation>
    </message>
    <message id="Background_Running_Needs_Tray">
        <source></source>
        <translatorcomment>English: Needs a system tray, which this desktop does not offer.</translatorcomment>
        <translation>इसके लिए सिस्टम ट्रे चाहिए, जो यह डेस्कटॉप नहीं देता।</translation>
    </message>
    <message id="Background_Running_Notice">
        <source></source>
        <translatorcomment>English: Velmoran keeps running in the background. Open it again from the tray icon.</translatorcomment>
        <translation>Velmoran बैकग्राउंड में चलता रहेगा। ट्रे आइकन से इसे फिर से खोलें।</translation>
    </message>
    <message id="Balance">
        <source></source>
        <translatorcomment>English: Balance</translatorcomment>
        <translation>बैलेंस</translation>
    </message>
    <message id="Balance_Low">
        <source></source>
        <translatorcomment>English: Low balance</translatorcomment>
        <translation>बैलेंस कम है</translation>
    </message>
    <message id="Balance_Zero">
        <source></source>
        <translatorcomment>English: No balance left</translatorcomment>
        <translation>बैलेंस खत्म</translation>
    </message>
    <message id="Blockchain">
        <source></source>
        <translatorcomment>English: Blockchain</translatorcomment>
        <translation>ब्लॉकचेन</translation>
    </message>
    <message id="Building">
        <source></source>
        <translatorcomment>English: Building</translatorcomment>
        <translation>बन रहा है</translation>
    </message>
    <message id="Cancel">
        <source></source>
        <translatorcomment>English: Cancel</translatorcomment>
        <translation>रद्द करें</translation>
    </message>
    <message id="Chat_File_Not_Saved">
        <source></source>
        <translatorcomment>English: “%1” was not saved.</translatorcomment>
        <translation>“%1” सहेजी नहीं गई।</translation>
    </message>
    <message id="Chat_File_Not_Saved_No_Permission">
        <source></source>
        <translatorcomment>English: “%1” was not saved: you have no permission to write to that folder.</translatorcomment>
        <translation>“%1” सहेजी नहीं गई: आपको उस फ़ोल्डर में लिखने की अनुमति नहीं है।</translation>
    </message>
    <message id="Chat_File_Not_Saved_No_Space">
        <source></source>
        <translatorcomment>English: “%1” was not saved: the disk is full.</translatorcomment>
        <translation>“%1” सहेजी नहीं गई: डिस्क भर गई है।</translation>
    </message>
    <message id="Chat_File_Not_Saved_Refused">
        <source></source>
        <translatorcomment>English: “%1” was not saved: the service did not hand over the file.</translatorcomment>
        <translation>“%1” सहेजी नहीं गई: सेवा ने फ़ाइल नहीं दी।</translation>
    </message>
    <message id="Chat_File_Saved_As">
        <source></source>
        <translatorcomment>English: Saved as “%1”</translatorcomment>
        <translation>“%1” के रूप में सहेजा गया</translation>
    </message>
    <message id="Chat_Message_Too_Large">
        <source></source>
        <translatorcomment>English: A message of %1 was too large to show.</translatorcomment>
        <translation>%1 का एक संदेश दिखाने के लिए बहुत बड़ा था।</translation>
    </message>
    <message id="Choose_Folder">
        <source></source>
        <translatorcomment>English: Choose a folder</translatorcomment>
        <translation>फ़ोल्डर चुनें</translation>
    </message>
    <message id="Cloning">
        <source></source>
        <translatorcomment>English: Duplicating</translatorcomment>
        <translation>कॉपी बन रही है</translation>
    </message>
    <message id="Close">
        <source></source>
        <translatorcomment>English: Close</translatorcomment>
        <translation>बंद करें</translation>
    </message>
    <message id="Closed_Unexpectedly">
        <source></source>
        <translatorcomment>English: Velmoran closed unexpectedly</translatorcomment>
        <translation>Velmoran अचानक बंद हो गया</translation>
    </message>
    <message id="Code_Used">
        <source></source>
        <translatorcomment>English: Used</translatorcomment>
        <translation>इस्तेमाल हो चुका</translation>
    </message>
    <message id="Coiped">
        <source></source>
        <translatorcomment>English: Copied</translatorcomment>
        <translation>कॉपी हो गया</translation>
    </message>
    <message id="Config">
        <source></source>
        <translatorcomment>English: Configure</translatorcomment>
        <translation>कॉन्फ़िगर करें</translation>
    </message>
    <message id="Console">
        <source></source>
        <translatorcomment>English: Console</translatorcomment>
        <translation>कंसोल</translation>
    </message>
    <message id="Copy">
        <source></source>
        <translatorcomment>English: Copy</translatorcomment>
        <translation>कॉपी करें</translation>
    </message>
    <message id="Copy_Diagnostics">
        <source></source>
        <translatorcomment>English: Copy diagnostics</translatorcomment>
        <translation>निदान जानकारी कॉपी करें</translation>
    </message>
    <message id="Copy_Invitation_Code">
        <source></source>
        <translatorcomment>English: Copy code</translatorcomment>
        <translation>कोड कॉपी करें</translation>
    </message>
    <message id="Copy_Sign_In_Link">
        <source></source>
        <translatorcomment>English: Copy sign-in link</translatorcomment>
        <translation>साइन-इन लिंक कॉपी करें</translation>
    </message>
    <message id="Copyright">
        <source></source>
        <translatorcomment>English: © Halberk. All rights reserved.</translatorcomment>
        <translation>© Halberk. सर्वाधिकार सुरक्षित।</translation>
    </message>
    <message id="Create_New_Agent">
        <source></source>
        <translatorcomment>English: Create new agent</translatorcomment>
        <translation>नया एजेंट बनाएँ</translation>
    </message>
    <message id="DEV">
        <source></source>
        <translatorcomment>English: DEV</translatorcomment>
        <translation>DEV</translation>
    </message>
    <message id="Destroy">
        <source></source>
        <translatorcomment>English: Delete</translatorcomment>
        <translation>हटाएँ</translation>
    </message>
    <message id="Destroy_Agent_Message">
        <source></source>
        <translatorcomment>English: The agent is deleted at the service for good, with its settings, schedule and messages on this computer.</translatorcomment>
        <translation>यह एजेंट सेवा से हमेशा के लिए हट जाएगा, साथ ही इस कंप्यूटर पर उसकी सेटिंग्स, शेड्यूल और संदेश भी।</translation>
    </message>
    <message id="Destroy_Agent_Title">
        <source></source>
        <translatorcomment>English: Delete this agent?</translatorcomment>
        <translation>यह एजेंट हटाएँ?</translation>
    </message>
    <message id="Diagnostics">
        <source></source>
        <translatorcomment>English: Diagnostics</translatorcomment>
        <translation>निदान</translation>
    </message>
    <message id="Diagnostics_Copied">
        <source></source>
        <translatorcomment>English: Diagnostics copied</translatorcomment>
        <translation>निदान जानकारी कॉपी हो गई</translation>
    </message>
    <message id="Discord">
        <source></source>
        <translatorcomment>English: Discord</translatorcomment>
        <translation>Discord</translation>
    </message>
    <message id="Dismiss">
        <source></source>
        <translatorcomment>English: Dismiss</translatorcomment>
        <translation>ठीक है</translation>
    </message>
    <message id="Domain">
        <source></source>
        <translatorcomment>English: Domain</translatorcomment>
        <translation>क्षेत्र</translation>
    </message>
    <message id="Download">
        <source></source>
        <translatorcomment>English: Download</translatorcomment>
        <translation>डाउनलोड करें</translation>
    </message>
    <message id="Draft">
        <source></source>
        <translatorcomment>English: Draft</translatorcomment>
        <translation>ड्राफ़्ट</translation>
    </message>
    <message id="Duplicate">
        <source></source>
        <translatorcomment>English: Duplicate</translatorcomment>
        <translation>डुप्लिकेट बनाएँ</translation>
    </message>
    <message id="Email">
        <source></source>
        <translatorcomment>English: Email</translatorcomment>
        <translation>ईमेल</translation>
    </message>
    <message id="Env_Loading">
        <source></source>
        <translatorcomment>English: Installing the agent runtime…</translatorcomment>
        <translation>रनटाइम इंस्टॉल हो रहा है…</translation>
    </message>
    <message id="Failed">
        <source></source>
        <translatorcomment>English: Failed</translatorcomment>
        <translation>विफल</translation>
    </message>
    <message id="Hide">
        <source></source>
        <translatorcomment>English: Hide</translatorcomment>
        <translation>छिपाएँ</translation>
    </message>
    <message id="Hour">
        <source></source>
        <translatorcomment>English: Hour</translatorcomment>
        <translation>घंटा</translation>
    </message>
    <message id="Invitation_Code">
        <source></source>
        <translatorcomment>English: Invitation codes</translatorcomment>
        <translation>आमंत्रण कोड</translation>
    </message>
    <message id="Invite">
        <source></source>
        <translatorcomment>English: Invite</translatorcomment>
        <translation>आमंत्रित करें</translation>
    </message>
    <message id="Isolate_Agents">
        <source></source>
        <translatorcomment>English: Isolate agents</translatorcomment>
        <translation>एजेंटों को पृथक रखें</translation>
    </message>
    <message id="Isolation_Off_Message">
        <source></source>
        <translatorcomment>English: Agents will be able to read and change all your files, including keys and passwords. Turn this off only if you trust every agent you run.</translatorcomment>
        <translation>एजेंट आपकी सभी फ़ाइलें, कुंजियाँ और पासवर्ड सहित, पढ़ और बदल सकेंगे। इसे तभी बंद करें जब आप अपने चलाए हर एजेंट पर भरोसा करते हों।</translation>
    </message>
    <message id="Isolation_Off_Title">
        <source></source>
        <translatorcomment>English: Turn off isolation?</translatorcomment>
        <translation>पृथक्करण बंद करें?</translation>
    </message>
    <message id="Isolation_Turn_Off">
        <source></source>
        <translatorcomment>English: Turn Off</translatorcomment>
        <translation>बंद करें</translation>
    </message>
    <message id="Isolation_Unavailable_Notice">
        <source></source>
        <translatorcomment>English: Agents run without isolation on this system</translatorcomment>
        <translation>इस सिस्टम पर एजेंट बिना पृथक्करण के चलते हैं</translation>
    </message>
    <message id="Network_Isolation_Unavailable_Notice">
        <source></source>
        <translatorcomment>English: Isolated agents share this computer's network</translatorcomment>
        <translation>अलग किए गए एजेंट इस कंप्यूटर का नेटवर्क साझा करते हैं</translation>
    </message>
    <message id="Keychain_Not_Answering_Notice">
        <source></source>
        <translatorcomment>English: The keychain does not answer. Signing in waits until it does.</translatorcomment>
        <translation>कीचेन जवाब नहीं दे रहा है। साइन इन तब तक प्रतीक्षा करेगा जब तक वह जवाब न दे।</translation>
    </message>
    <message id="Language">
        <source></source>
        <translatorcomment>English: Language</translatorcomment>
        <translation>भाषा</translation>
    </message>
    <message id="Loading">
        <source></source>
        <translatorcomment>English: Loading…</translatorcomment>
        <translation>लोड हो रहा है…</translation>
    </message>
    <message id="Market">
        <source></source>
        <translatorcomment>English: Market</translatorcomment>
        <translation>मार्केट</translation>
    </message>
    <message id="Minute">
        <source></source>
        <translatorcomment>English: Minute</translatorcomment>
        <translation>मिनट</translation>
    </message>
    <message id="More">
        <source></source>
        <translatorcomment>English: More</translatorcomment>
        <translation>और</translation>
    </message>
    <message id="Next_Month">
        <source></source>
        <translatorcomment>English: Next month</translatorcomment>
        <translation>अगला महीना</translation>
    </message>
    <message id="Next_Run">
        <source></source>
        <translatorcomment>English: Next run</translatorcomment>
        <translation>अगला रन</translation>
    </message>
    <message id="No_Agent_Tip">
        <source></source>
        <translatorcomment>English: No agent selected. Create one or choose one from the list.</translatorcomment>
        <translation>कोई एजेंट नहीं चुना गया है। नया बनाएँ या सूची से चुनें।</translation>
    </message>
    <message id="Notifications">
        <source></source>
        <translatorcomment>English: Notifications</translatorcomment>
        <translation>सूचनाएँ</translation>
    </message>
    <message id="OK">
        <source></source>
        <translatorcomment>English: OK</translatorcomment>
        <translation>ठीक है</translation>
    </message>
    <message id="Open_Agent_Browser">
        <source></source>
        <translatorcomment>English: Open agent browser</translatorcomment>
        <translation>एजेंट ब्राउज़र खोलें</translation>
    </message>
    <message id="Open_Log_Folder">
        <source></source>
        <translatorcomment>English: Open log folder</translatorcomment>
        <translation>लॉग वाला फ़ोल्डर खोलें</translation>
    </message>
    <message id="Open_Logs_Folder">
        <source></source>
        <translatorcomment>English: Open logs folder</translatorcomment>
        <translation>लॉग फ़ोल्डर खोलें</translation>
    </message>
    <message id="Open_Velmoran">
        <source></source>
        <translatorcomment>English: Open Velmoran</translatorcomment>
        <translation>Velmoran खोलें</translation>
    </message>
    <message id="Payment_History">
        <source></source>
        <translatorcomment>English: Payment history</translatorcomment>
        <translation>भुगतान इतिहास</translation>
    </message>
    <message id="Platform_Mobile_Only">
        <source></source>
        <translatorcomment>English: This agent runs on mobile only</translatorcomment>
        <translation>यह एजेंट सिर्फ़ मोबाइल पर चलता है</translation>
    </message>
    <message id="Platform_Web_Only">
        <source></source>
        <translatorcomment>English: This agent runs on the web only</translatorcomment>
        <translation>यह एजेंट सिर्फ़ वेब पर चलता है</translation>
    </message>
    <message id="Points">
        <source></source>
        <translatorcomment>English: Points</translatorcomment>
        <translation>पॉइंट्स</translation>
    </message>
    <message id="Previous_Month">
        <source></source>
        <translatorcomment>English: Previous month</translatorcomment>
        <translation>पिछला महीना</translation>
    </message>
    <message id="Privacy_Policy">
        <source></source>
        <translatorcomment>English: Privacy policy</translatorcomment>
        <translation>गोपनीयता नीति</translation>
    </message>
    <message id="Profile">
        <source></source>
        <translatorcomment>English: Profile</translatorcomment>
        <translation>प्रोफ़ाइल</translation>
    </message>
    <message id="Quit">
        <source></source>
        <translatorcomment>English: Quit</translatorcomment>
        <translation>बाहर निकलें</translation>
    </message>
    <message id="Ready">
        <source></source>
        <translatorcomment>English: Ready</translatorcomment>
        <translation>तैयार</translation>
    </message>
    <message id="Reconnecting">
        <source></source>
        <translatorcomment>English: Reconnecting…</translatorcomment>
        <translation>फिर से कनेक्ट हो रहा है…</translation>
    </message>
    <message id="Refresh_Agents">
        <source></source>
        <translatorcomment>English: Refresh agents</translatorcomment>
        <translation>एजेंट रीफ़्रेश करें</translation>
    </message>
    <message id="Retry_Runtime_Installation">
        <source></source>
        <translatorcomment>English: Retry runtime installation</translatorcomment>
        <translation>रनटाइम इंस्टॉलेशन फिर से आज़माएँ</translation>
    </message>
    <message id="Reveal">
        <source></source>
        <translatorcomment>English: Show</translatorcomment>
        <translation>दिखाएँ</translation>
    </message>
    <message id="Run">
        <source></source>
        <translatorcomment>English: Run</translatorcomment>
        <translation>चलाएँ</translation>
    </message>
    <message id="Run_Disk_Full_Notice">
        <source></source>
        <translatorcomment>English: The disk is full: the run of “%1” could not be recorded completely.</translatorcomment>
        <translation>डिस्क भर गई है: “%1” का रन पूरी तरह दर्ज नहीं हो सका।</translation>
    </message>
    <message id="Run_Failed_Disk_Full">
        <source></source>
        <translatorcomment>English: Failed: disk full</translatorcomment>
        <translation>विफल: डिस्क भर गई</translation>
    </message>
    <message id="Run_Disk_Full">
        <source></source>
        <translatorcomment>English: Disk full</translatorcomment>
        <translation>डिस्क भर गई</translation>
    </message>
    <message id="Run_Agent_Folder_Unwritable">
        <source></source>
        <translatorcomment>English: The agent's folder cannot be written</translatorcomment>
        <translation>एजेंट के फ़ोल्डर में लिखा नहीं जा सकता</translation>
    </message>
    <message id="Run_Isolated">
        <source></source>
        <translatorcomment>English: Isolated</translatorcomment>
        <translation>पृथक</translation>
    </message>
    <message id="Run_Isolated_Shared_Network">
        <source></source>
        <translatorcomment>English: Isolated, sharing the network</translatorcomment>
        <translation>अलग किया गया, नेटवर्क साझा</translation>
    </message>
    <message id="Run_Manual">
        <source></source>
        <translatorcomment>English: Manual</translatorcomment>
        <translation>मैन्युअल</translation>
    </message>
    <message id="Run_Not_Isolated">
        <source></source>
        <translatorcomment>English: Not isolated</translatorcomment>
        <translation>पृथक नहीं</translation>
    </message>
    <message id="Run_Scheduled">
        <source></source>
        <translatorcomment>English: Scheduled</translatorcomment>
        <translation>शेड्यूल से</translation>
    </message>
    <message id="Running">
        <source></source>
        <translatorcomment>English: Running</translatorcomment>
        <translation>चल रहा है</translation>
    </message>
    <message id="Runs">
        <source></source>
        <translatorcomment>English: Runs</translatorcomment>
        <translation>रन इतिहास</translation>
    </message>
    <message id="Sandbox_Program_Missing">
        <source></source>
        <translatorcomment>English: The sandbox program %1 could not be started</translatorcomment>
        <translation>सैंडबॉक्स प्रोग्राम %1 शुरू नहीं हो सका</translation>
    </message>
    <message id="Sandbox_Trial_Failed">
        <source></source>
        <translatorcomment>English: The trial sandbox failed (exit status %1)</translatorcomment>
        <translation>परीक्षण सैंडबॉक्स विफल रहा (निकास स्थिति %1)</translation>
    </message>
    <message id="Sandbox_Trial_Timed_Out">
        <source></source>
        <translatorcomment>English: The trial sandbox did not end in time</translatorcomment>
        <translation>परीक्षण सैंडबॉक्स समय पर समाप्त नहीं हुआ</translation>
    </message>
    <message id="Save">
        <source></source>
        <translatorcomment>English: Save</translatorcomment>
        <translation>सहेजें</translation>
    </message>
    <message id="Schedule">
        <source></source>
        <translatorcomment>English: Schedule</translatorcomment>
        <translation>शेड्यूल</translation>
    </message>
    <message id="Schedule_Day">
        <source></source>
        <translatorcomment>English: Every day</translatorcomment>
        <translation>हर दिन</translation>
    </message>
    <message id="Schedule_Hour">
        <source></source>
        <translatorcomment>English: Every hour</translatorcomment>
        <translation>हर घंटे</translation>
    </message>
    <message id="Schedule_Minute">
        <source></source>
        <translatorcomment>English: Every minute</translatorcomment>
        <translation>हर मिनट</translation>
    </message>
    <message id="Schedule_Month">
        <source></source>
        <translatorcomment>English: Every month</translatorcomment>
        <translation>हर महीने</translation>
    </message>
    <message id="Schedule_None">
        <source></source>
        <translatorcomment>English: No schedule</translatorcomment>
        <translation>कोई शेड्यूल नहीं</translation>
    </message>
    <message id="Schedule_Week">
        <source></source>
        <translatorcomment>English: Every week</translatorcomment>
        <translation>हर हफ़्ते</translation>
    </message>
    <message id="Second">
        <source></source>
        <translatorcomment>English: Second</translatorcomment>
        <translation>सेकंड</translation>
    </message>
    <message id="Settings">
        <source></source>
        <translatorcomment>English: Settings</translatorcomment>
        <translation>सेटिंग्स</translation>
    </message>
    <message id="Sign_In">
        <source></source>
        <translatorcomment>English: Sign in</translatorcomment>
        <translation>साइन इन करें</translation>
    </message>
    <message id="Sign_In_Link_Copied">
        <source></source>
        <translatorcomment>English: Sign-in link copied</translatorcomment>
        <translation>साइन-इन लिंक कॉपी हो गया</translation>
    </message>
    <message id="Sign_In_Tip">
        <source></source>
        <translatorcomment>English: Sign in to use your agents</translatorcomment>
        <translation>अपने एजेंट इस्तेमाल करने के लिए साइन इन करें</translation>
    </message>
    <message id="Sign_In_Waiting">
        <source></source>
        <translatorcomment>English: Waiting for sign-in in the browser…</translatorcomment>
        <translation>ब्राउज़र में साइन इन का इंतज़ार है…</translation>
    </message>
    <message id="Sign_Out">
        <source></source>
        <translatorcomment>English: Sign out</translatorcomment>
        <translation>साइन आउट करें</translation>
    </message>
    <message id="Sign_Up">
        <source></source>
        <translatorcomment>English: Sign up</translatorcomment>
        <translation>साइन अप करें</translation>
    </message>
    <message id="Sign_Up_Tip">
        <source></source>
        <translatorcomment>English: No account yet?</translatorcomment>
        <translation>अभी तक खाता नहीं है?</translation>
    </message>
    <message id="Start_At_Login">
        <source></source>
        <translatorcomment>English: Start at login</translatorcomment>
        <translation>लॉगिन पर शुरू करें</translation>
    </message>
    <message id="Status">
        <source></source>
        <translatorcomment>English: Status</translatorcomment>
        <translation>स्थिति</translation>
    </message>
    <message id="Stop">
        <source></source>
        <translatorcomment>English: Stop</translatorcomment>
        <translation>रोकें</translation>
    </message>
    <message id="Store_Set_Aside_Notice">
        <source></source>
        <translatorcomment>English: The local store was damaged and has been kept as %1; a new one was started.</translatorcomment>
        <translation>स्थानीय संग्रह क्षतिग्रस्त था और उसे %1 के रूप में रखा गया है; एक नया शुरू किया गया।</translation>
    </message>
    <message id="Submit">
        <source></source>
        <translatorcomment>English: Submit</translatorcomment>
        <translation>सबमिट करें</translation>
    </message>
    <message id="Terms_Of_Service">
        <source></source>
        <translatorcomment>English: Terms of service</translatorcomment>
        <translation>सेवा की शर्तें</translation>
    </message>
    <message id="Theme">
        <source></source>
        <translatorcomment>English: Theme</translatorcomment>
        <translation>थीम</translation>
    </message>
    <message id="Theme_Dark">
        <source></source>
        <translatorcomment>English: Dark</translatorcomment>
        <translation>डार्क</translation>
    </message>
    <message id="Theme_Light">
        <source></source>
        <translatorcomment>English: Light</translatorcomment>
        <translation>लाइट</translation>
    </message>
    <message id="Theme_System">
        <source></source>
        <translatorcomment>English: System</translatorcomment>
        <translation>सिस्टम</translation>
    </message>
    <message id="Transcation_History">
        <source></source>
        <translatorcomment>English: Transaction history</translatorcomment>
        <translation>लेन-देन का इतिहास</translation>
    </message>
    <message id="USD">
        <source></source>
        <translatorcomment>English: USD</translatorcomment>
        <translation>USD</translation>
    </message>
    <message id="Update">
        <source></source>
        <translatorcomment>English: Update</translatorcomment>
        <translation>बदलें</translation>
    </message>
    <message id="Upgrade">
        <source></source>
        <translatorcomment>English: Upgrade</translatorcomment>
        <translation>अपग्रेड करें</translation>
    </message>
    <message id="VMR">
        <source></source>
        <translatorcomment>English: VMR</translatorcomment>
        <translation>VMR</translation>
    </message>
    <message id="Version">
        <source></source>
        <translatorcomment>English: Version</translatorcomment>
        <translation>संस्करण</translation>
    </message>
    <message id="View_Usage">
        <source></source>
        <translatorcomment>English: View usage</translatorcomment>
        <translation>उपयोग देखें</translation>
    </message>
    <message id="Wallet">
        <source></source>
        <translatorcomment>English: Wallet</translatorcomment>
        <translation>वॉलेट</translation>
    </message>
    <message id="X">
        <source></source>
        <translatorcomment>English: X</translatorcomment>
        <translation>X</translation>
    </message>
    <message id="Run_Succeeded">
        <source></source>
        <translatorcomment>English: Finished</translatorcomment>
        <translation>पूरा हुआ</translation>
    </message>
    <message id="Run_Failed_Status">
        <source></source>
        <translatorcomment>English: Failed (exit status %1)</translatorcomment>
        <translation>विफल (निकास स्थिति %1)</translation>
    </message>
    <message id="Run_Not_Started">
        <source></source>
        <translatorcomment>English: Did not start</translatorcomment>
        <translation>शुरू नहीं हुआ</translation>
    </message>
    <message id="Run_Interrupted">
        <source></source>
        <translatorcomment>English: Interrupted</translatorcomment>
        <translation>बाधित</translation>
    </message>
    <message id="Run_Agent_Removed">
        <source></source>
        <translatorcomment>English: Stopped: agent removed</translatorcomment>
        <translation>रोका गया: एजेंट हटाया गया</translation>
    </message>
    <message id="No_Runs_Yet">
        <source></source>
        <translatorcomment>English: No runs yet</translatorcomment>
        <translation>अभी तक कोई रन नहीं</translation>
    </message>
    <message id="Run_Log">
        <source></source>
        <translatorcomment>English: Run log</translatorcomment>
        <translation>रन लॉग</translation>
    </message>
    <message id="Log_Missing">
        <source></source>
        <translatorcomment>English: This run's log file is no longer there.</translatorcomment>
        <translation>इस रन की लॉग फ़ाइल अब मौजूद नहीं है।</translation>
    </message>
    <message id="Log_Empty">
        <source></source>
        <translatorcomment>English: This run's log is empty.</translatorcomment>
        <translation>इस रन का लॉग खाली है।</translation>
    </message>
    <message id="Log_Changed">
        <source></source>
        <translatorcomment>English: The log file was changed or removed; showing what was read before.</translatorcomment>
        <translation>लॉग फ़ाइल बदली या हटाई गई; पहले पढ़ा गया भाग दिखाया जा रहा है।</translation>
    </message>
    <message id="Log_Not_A_File">
        <source></source>
        <translatorcomment>English: This log was replaced by something other than a log file, so it is not shown.</translatorcomment>
        <translation>इस लॉग को लॉग फ़ाइल के अलावा किसी और चीज़ से बदल दिया गया है, इसलिए इसे नहीं दिखाया जाता।</translation>
    </message>
    <message id="Log_Memory_Limit">
        <source></source>
        <translatorcomment>English: Earlier parts of this long log are not shown; open the log folder to read them.</translatorcomment>
        <translation>इस लंबे लॉग के पहले के भाग नहीं दिखाए जाते; उन्हें पढ़ने के लिए लॉग फ़ोल्डर खोलें।</translation>
    </message>
    <message id="Run_Finished_Notice">
        <source></source>
        <translatorcomment>English: The run finished.</translatorcomment>
        <translation>रन पूरा हुआ।</translation>
    </message>
    <message id="Run_Failed_Notice">
        <source></source>
        <translatorcomment>English: The run failed with exit status %1.</translatorcomment>
        <translation>रन निकास स्थिति %1 के साथ विफल हुआ।</translation>
    </message>
    <message id="Run_Not_Started_Notice">
        <source></source>
        <translatorcomment>English: The run could not start: %1</translatorcomment>
        <translation>रन शुरू नहीं हो सका: %1</translation>
    </message>
    <message id="Run_Agent_Removed_Notice">
        <source></source>
        <translatorcomment>English: The run was stopped: the agent was removed from the service.</translatorcomment>
        <translation>रन रोक दिया गया: एजेंट को सेवा से हटा दिया गया।</translation>
    </message>
</context>
</TS>
