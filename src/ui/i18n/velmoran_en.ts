<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name></name>
    <message id="Account">
        <source></source>
        <translation>Account</translation>
    </message>
    <message id="Agent_Browser_Already_Open">
        <source></source>
        <translation>The agent browser is already open.</translation>
    </message>
    <message id="Agent_Browser_Not_Opened">
        <source></source>
        <translation>The agent browser could not be opened.</translation>
    </message>
    <message id="Agent_Goal">
        <source></source>
        <translation>Goal</translation>
    </message>
    <message id="Agent_Interactive_Tip">
        <source></source>
        <translation>Waiting for your response</translation>
    </message>
    <message id="Agent_Introduction">
        <source></source>
        <translation>Introduction</translation>
    </message>
    <message id="Agent_Settings">
        <source></source>
        <translation>Agent settings</translation>
    </message>
    <message id="Agents">
        <source></source>
        <translation>Agents</translation>
    </message>
    <message id="Agents_Running">
        <source></source>
        <translation>Agents running: %1</translation>
    </message>
    <message id="Background_Running">
        <source></source>
        <translation>Run in the background</translation>
    </message>
    <message id="Background_Running_Needs_Tray">
        <source></source>
        <translation>Needs a system tray, which this desktop does not offer.</translation>
    </message>
    <message id="Background_Running_Notice">
        <source></source>
        <translation>Velmoran keeps running in the background. Open it again from the tray icon.</translation>
    </message>
    <message id="Balance">
        <source></source>
        <translation>Balance</translation>
    </message>
    <message id="Balance_Low">
        <source></source>
        <translation>Low balance</translation>
    </message>
    <message id="Balance_Zero">
        <source></source>
        <translation>No balance left</translation>
    </message>
    <message id="Blockchain">
        <source></source>
        <translation>Blockchain</translation>
    </message>
    <message id="Building">
        <source></source>
        <translation>Building</translation>
    </message>
    <message id="Cancel">
        <source></source>
        <translation>Cancel</translation>
    </message>
    <message id="Chat_File_Not_Saved">
        <source></source>
        <translation>“%1” was not saved.</translation>
    </message>
    <message id="Chat_File_Not_Saved_No_Permission">
        <source></source>
        <translation>“%1” was not saved: you have no permission to write to that folder.</translation>
    </message>
    <message id="Chat_File_Not_Saved_No_Space">
        <source></source>
        <translation>“%1” was not saved: the disk is full.</translation>
    </message>
    <message id="Chat_File_Not_Saved_Refused">
        <source></source>
        <translation>“%1” was not saved: the service did not hand over the file.</translation>
    </message>
    <message id="Chat_File_Saved_As">
        <source></source>
        <translation>Saved as “%1”</translation>
    </message>
    <message id="Chat_Message_Too_Large">
        <source></source>
        <translation>A message of %1 was too large to show.</translation>
    </message>
    <message id="Choose_Folder">
        <source></source>
        <translation>Choose a folder</translation>
    </message>
    <message id="Cloning">
        <source></source>
        <translation>Duplicating</translation>
    </message>
    <message id="Close">
        <source></source>
        <translation>Close</translation>
    </message>
    <message id="Closed_Unexpectedly">
        <source></source>
        <translation>Velmoran closed unexpectedly</translation>
    </message>
    <message id="Code_Used">
        <source></source>
        <translation>Used</translation>
    </message>
    <message id="Coiped">
        <source></source>
        <translation>Copied</translation>
    </message>
    <message id="Config">
        <source></source>
        <translation>Configure</translation>
    </message>
    <message id="Console">
        <source></source>
        <translation>Console</translation>
    </message>
    <message id="Copy">
        <source></source>
        <translation>Copy</translation>
    </message>
    <message id="Copy_Diagnostics">
        <source></source>
        <translation>Copy diagnostics</translation>
    </message>
    <message id="Copy_Invitation_Code">
        <source></source>
        <translation>Copy code</translation>
    </message>
    <message id="Copy_Sign_In_Link">
        <source></source>
        <translation>Copy sign-in link</translation>
    </message>
    <message id="Copyright">
        <source></source>
        <translation>© Halberk. All rights reserved.</translation>
    </message>
    <message id="Create_New_Agent">
        <source></source>
        <translation>Create new agent</translation>
    </message>
    <message id="DEV">
        <source></source>
        <translation>DEV</translation>
    </message>
    <message id="Destroy">
        <source></source>
        <translation>Delete</translation>
    </message>
    <message id="Destroy_Agent_Message">
        <source></source>
        <translation>The agent is deleted at the service for good, with its settings, schedule and messages on this computer.</translation>
    </message>
    <message id="Destroy_Agent_Title">
        <source></source>
        <translation>Delete this agent?</translation>
    </message>
    <message id="Diagnostics">
        <source></source>
        <translation>Diagnostics</translation>
    </message>
    <message id="Diagnostics_Copied">
        <source></source>
        <translation>Diagnostics copied</translation>
    </message>
    <message id="Discord">
        <source></source>
        <translation>Discord</translation>
    </message>
    <message id="Dismiss">
        <source></source>
        <translation>Dismiss</translation>
    </message>
    <message id="Domain">
        <source></source>
        <translation>Domain</translation>
    </message>
    <message id="Download">
        <source></source>
        <translation>Download</translation>
    </message>
    <message id="Draft">
        <source></source>
        <translation>Draft</translation>
    </message>
    <message id="Duplicate">
        <source></source>
        <translation>Duplicate</translation>
    </message>
    <message id="Email">
        <source></source>
        <translation>Email</translation>
    </message>
    <message id="Env_Loading">
        <source></source>
        <translation>Installing the agent runtime…</translation>
    </message>
    <message id="Failed">
        <source></source>
        <translation>Failed</translation>
    </message>
    <message id="Hide">
        <source></source>
        <translation>Hide</translation>
    </message>
    <message id="Hour">
        <source></source>
        <translation>Hour</translation>
    </message>
    <message id="Invitation_Code">
        <source></source>
        <translation>Invitation codes</translation>
    </message>
    <message id="Invite">
        <source></source>
        <translation>Invite</translation>
    </message>
    <message id="Isolate_Agents">
        <source></source>
        <translation>Isolate agents</translation>
    </message>
    <message id="Isolation_Off_Message">
        <source></source>
        <translation>Agents will be able to read and change all your files, including keys and passwords. Turn this off only if you trust every agent you run.</translation>
    </message>
    <message id="Isolation_Off_Title">
        <source></source>
        <translation>Turn off isolation?</translation>
    </message>
    <message id="Isolation_Turn_Off">
        <source></source>
        <translation>Turn Off</translation>
    </message>
    <message id="Isolation_Unavailable_Notice">
        <source></source>
        <translation>Agents run without isolation on this system</translation>
    </message>
    <message id="Network_Isolation_Unavailable_Notice">
        <source></source>
        <translation>Isolated agents share this computer's network</translation>
    </message>
    <message id="Keychain_Not_Answering_Notice">
        <source></source>
        <translation>The keychain does not answer. Signing in waits until it does.</translation>
    </message>
    <message id="Language">
        <source></source>
        <translation>Language</translation>
    </message>
    <message id="Loading">
        <source></source>
        <translation>Loading…</translation>
    </message>
    <message id="Market">
        <source></source>
        <translation>Market</translation>
    </message>
    <message id="Minute">
        <source></source>
        <translation>Minute</translation>
    </message>
    <message id="More">
        <source></source>
        <translation>More</translation>
    </message>
    <message id="Next_Month">
        <source></source>
        <translation>Next month</translation>
    </message>
    <message id="Next_Run">
        <source></source>
        <translation>Next run</translation>
    </message>
    <message id="No_Agent_Tip">
        <source></source>
        <translation>No agent selected. Create one or choose one from the list.</translation>
    </message>
    <message id="Notifications">
        <source></source>
        <translation>Notifications</translation>
    </message>
    <message id="OK">
        <source></source>
        <translation>OK</translation>
    </message>
    <message id="Open_Agent_Browser">
        <source></source>
        <translation>Open agent browser</translation>
    </message>
    <message id="Open_Log_Folder">
        <source></source>
        <translation>Open log folder</translation>
    </message>
    <message id="Open_Logs_Folder">
        <source></source>
        <translation>Open logs folder</translation>
    </message>
    <message id="Open_Velmoran">
        <source></source>
        <translation>Open Velmoran</translation>
    </message>
    <message id="Payment_History">
        <source></source>
        <translation>Payment history</translation>
    </message>
    <message id="Platform_Mobile_Only">
        <source></source>
        <translation>This agent runs on mobile only</translation>
    </message>
    <message id="Platform_Web_Only">
        <source></source>
        <translation>This agent runs on the web only</translation>
    </message>
    <message id="Points">
        <source></source>
        <translation>Points</translation>
    </message>
    <message id="Previous_Month">
        <source></source>
        <translation>Previous month</translation>
    </message>
    <message id="Privacy_Policy">
        <source></source>
        <translation>Privacy policy</translation>
    </message>
    <message id="Profile">
        <source></source>
        <translation>Profile</translation>
    </message>
    <message id="Quit">
        <source></source>
        <translation>Quit</translation>
    </message>
    <message id="Ready">
        <source></source>
        <translation>Ready</translation>
    </message>
    <message id="Reconnecting">
        <source></source>
        <translation>Reconnecting…</translation>
    </message>
    <message id="Refresh_Agents">
        <source></source>
        <translation>Refresh agents</translation>
    </message>
    <message id="Retry_Runtime_Installation">
        <source></source>
        <translation>Retry runtime installation</translation>
    </message>
    <message id="Reveal">
        <source></source>
        <translation>Show</translation>
    </message>
    <message id="Run">
        <source></source>
        <translation>Run</translation>
    </message>
    <message id="Run_Disk_Full_Notice">
        <source></source>
        <translation>The disk is full: the run of “%1” could not be recorded completely.</translation>
    </message>
    <message id="Run_Failed_Disk_Full">
        <source></source>
        <translation>Failed: disk full</translation>
    </message>
    <message id="Run_Disk_Full">
        <source></source>
        <translation>Disk full</translation>
    </message>
    <message id="Run_Agent_Folder_Unwritable">
        <source></source>
        <translation>The agent's folder cannot be written</translation>
    </message>
    <message id="Run_Isolated">
        <source></source>
        <translation>Isolated</translation>
    </message>
    <message id="Run_Isolated_Shared_Network">
        <source></source>
        <translation>Isolated, sharing the network</translation>
    </message>
    <message id="Run_Manual">
        <source></source>
        <translation>Manual</translation>
    </message>
    <message id="Run_Not_Isolated">
        <source></source>
        <translation>Not isolated</translation>
    </message>
    <message id="Run_Scheduled">
        <source></source>
        <translation>Scheduled</translation>
    </message>
    <message id="Running">
        <source></source>
        <translation>Running</translation>
    </message>
    <message id="Runs">
        <source></source>
        <translation>Runs</translation>
    </message>
    <message id="Sandbox_Program_Missing">
        <source></source>
        <translation>The sandbox program %1 could not be started</translation>
    </message>
    <message id="Sandbox_Trial_Failed">
        <source></source>
        <translation>The trial sandbox failed (exit status %1)</translation>
    </message>
    <message id="Sandbox_Trial_Timed_Out">
        <source></source>
        <translation>The trial sandbox did not end in time</translation>
    </message>
    <message id="Save">
        <source></source>
        <translation>Save</translation>
    </message>
    <message id="Schedule">
        <source></source>
        <translation>Schedule</translation>
    </message>
    <message id="Schedule_Day">
        <source></source>
        <translation>Every day</translation>
    </message>
    <message id="Schedule_Hour">
        <source></source>
        <translation>Every hour</translation>
    </message>
    <message id="Schedule_Minute">
        <source></source>
        <translation>Every minute</translation>
    </message>
    <message id="Schedule_Month">
        <source></source>
        <translation>Every month</translation>
    </message>
    <message id="Schedule_None">
        <source></source>
        <translation>No schedule</translation>
    </message>
    <message id="Schedule_Week">
        <source></source>
        <translation>Every week</translation>
    </message>
    <message id="Second">
        <source></source>
        <translation>Second</translation>
    </message>
    <message id="Settings">
        <source></source>
        <translation>Settings</translation>
    </message>
    <message id="Sign_In">
        <source></source>
        <translation>Sign in</translation>
    </message>
    <message id="Sign_In_Link_Copied">
        <source></source>
        <translation>Sign-in link copied</translation>
    </message>
    <message id="Sign_In_Tip">
        <source></source>
        <translation>Sign in to use your agents</translation>
    </message>
    <message id="Sign_In_Waiting">
        <source></source>
        <translation>Waiting for sign-in in the browser…</translation>
    </message>
    <message id="Sign_Out">
        <source></source>
        <translation>Sign out</translation>
    </message>
    <message id="Sign_Up">
        <source></source>
        <translation>Sign up</translation>
    </message>
    <message id="Sign_Up_Tip">
        <source></source>
        <translation>No account yet?</translation>
    </message>
    <message id="Start_At_Login">
        <source></source>
        <translation>Start at login</translation>
    </message>
    <message id="Status">
        <source></source>
        <translation>Status</translation>
    </message>
    <message id="Stop">
        <source></source>
        <translation>Stop</translation>
    </message>
    <message id="Store_Set_Aside_Notice">
        <source></source>
        <translation>The local store was damaged and has been kept as %1; a new one was started.</translation>
    </message>
    <message id="Submit">
        <source></source>
        <translation>Submit</translation>
    </message>
    <message id="Terms_Of_Service">
        <source></source>
        <translation>Terms of service</translation>
    </message>
    <message id="Theme">
        <source></source>
        <translation>Theme</translation>
    </message>
    <message id="Theme_Dark">
        <source></source>
        <translation>Dark</translation>
    </message>
    <message id="Theme_Light">
        <source></source>
        <translation>Light</translation>
    </message>
    <message id="Theme_System">
        <source></source>
        <translation>System</translation>
    </message>
    <message id="Transcation_History">
        <source></source>
        <translation>Transaction history</translation>
    </message>
    <message id="USD">
        <source></source>
        <translation>USD</translation>
    </message>
    <message id="Update">
        <source></source>
        <translation>Update</translation>
    </message>
    <message id="Upgrade">
        <source></source>
        <translation>Upgrade</translation>
    </message>
    <message id="VMR">
        <source></source>
        <translation>VMR</translation>
    </message>
    <message id="Version">
        <source></source>
        <translation>Version</translation>
    </message>
    <message id="View_Usage">
        <source></source>
        <translation>View usage</translation>
    </message>
    <message id="Wallet">
        <source></source>
        <translation>Wallet</translation>
    </message>
    <message id="X">
        <source></source>
        <translation>X</translation>
    </message>
    <message id="Run_Succeeded">
        <source></source>
        <translation>Finished</translation>
    </message>
    <message id="Run_Failed_Status">
        <source></source>
        <translation>Failed (exit status %1)</translation>
    </message>
    <message id="Run_Not_Started">
        <source></source>
        <translation>Did not start</translation>
    </message>
    <message id="Run_Interrupted">
        <source></source>
        <translation>Interrupted</translation>
    </message>
    <message id="Run_Agent_Removed">
        <source></source>
        <translation>Stopped: agent removed</translation>
    </message>
    <message id="No_Runs_Yet">
        <source></source>
        <translation>No runs yet</translation>
    </message>
    <message id="Run_Log">
        <source></source>
        <translation>Run log</translation>
    </message>
    <message id="Log_Missing">
        <source></source>
        <translation>This run's log file is no longer there.</translation>
    </message>
    <message id="Log_Empty">
        <source></source>
        <translation>This run's log is empty.</translation>
    </message>
    <message id="Log_Changed">
        <source></source>
        <translation>The log file was changed or removed; showing what was read before.</translation>
    </message>
    <message id="Log_Not_A_File">
        <source></source>
        <translation>This log was replaced by something other than a log file, so it is not shown.</translation>
    </message>
    <message id="Log_Memory_Limit">
        <source></source>
        <translation>Earlier parts of this long log are not shown; open the log folder to read them.</translation>
    </message>
    <message id="Run_Finished_Notice">
        <source></source>
        <translation>The run finished.</translation>
    </message>
    <message id="Run_Failed_Notice">
        <source></source>
        <translation>The run failed with exit status %1.</translation>
    </message>
    <message id="Run_Not_Started_Notice">
        <source></source>
        <translation>The run could not start: %1</translation>
    </message>
    <message id="Run_Agent_Removed_Notice">
        <source></source>
        <translation>The run was stopped: the agent was removed from the service.</translation>
    </message>
</context>
</TS>
