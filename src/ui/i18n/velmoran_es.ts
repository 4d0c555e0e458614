<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es">
<context>
    <name></name>
    <message id="Account">
        <source></source>
        <translatorcomment>English: Account</translatorcomment>
        <translation>Cuenta</translation>
    </message>
    <message id="Agent_Browser_Already_Open">
        <source></source>
        <translatorcomment>English: The agent browser is already open.</translatorcomment>
        <translation>El navegador de agentes ya está abierto.</translation>
    </message>
    <message id="Agent_Browser_Not_Opened">
        <source></source>
        <translatorcomment>English: The agent browser could not be opened.</translatorcomment>
        <translation>No se pudo abrir el navegador de agentes.</translation>
    </message>
    <message id="Agent_Goal">
        <source></source>
        <translatorcomment>English: Goal</translatorcomment>
        <translation>Objetivo</translation>
    </message>
    <message id="Agent_Interactive_Tip">
        <source></source>
        <translatorcomment>English: Waiting for your response</translatorcomment>
        <translation>Esperando tu respuesta</translation>
    </message>
    <message id="Agent_Introduction">
        <source></source>
        <translatorcomment>English: Introduction</translatorcomment>
        <translation>Descripción</translation>
    </message>
    <message id="Agent_Settings">
        <source></source>
        <translatorcomment>English: Agent settings</translatorcomment>
        <translation>Ajustes del agente</translation>
    </message>
    <message id="Agents">
        <source></source>
        <translatorcomment>English: Agents</translatorcomment>
        <translation>Agentes</translation>
    </message>
    <message id="Agents_Running">
        <source></source>
        <translatorcomment>English: Agents running: %1</translatorcomment>
        <translation>Agentes en ejecución: %1</translation>
    </message>
    <message id="Background_Running">
        <source></source>
        <translatorcomment>English: Run in the background</translatorcomment>
        <translation>Ejecutar en segundo plano</translation>
    </message>
    <message id="Background_Running_Needs_Tray">
        <source></source>
        <translatorcomment>English: Needs a system tray, which this desktop does not offer.</translatorcomment>
        <translation>Necesita una bandeja del sistema, que este escritorio no ofrece.</translation>
    </message>
    <message id="Background_Running_Notice">
        <source></source>
        <translatorcomment>English: Velmoran keeps running in the background. Open it again from the tray icon.</translatorcomment>
        <translation>Velmoran sigue ejecutándose en segundo plano. Ábrelo de nuevo desde el icono de la bandeja.</translation>
    </message>
    <message id="Balance">
        <source></source>
        <translatorcomment>English: Balance</translatorcomment>
        <translation>Saldo</translation>
    </message>
    <message id="Balance_Low">
        <source></source>
        <translatorcomment>English: Low balance</translatorcomment>
        <translation>Saldo bajo</translation>
    </message>
    <message id="Balance_Zero">
        <source></source>
        <translatorcomment>English: No balance left</translatorcomment>
        <translation>Sin saldo</translation>
    </message>
    <message id="Blockchain">
        <source></source>
        <translatorcomment>English: Blockchain</translatorcomment>
        <translation>Cadena de bloques</translation>
    </message>
    <message id="Building">
        <source></source>
        <translatorcomment>English: Building</translatorcomment>
        <translation>Compilando</translation>
    </message>
    <message id="Cancel">
        <source></source>
        <translatorcomment>English: Cancel</translatorcomment>
        <translation>Cancelar</translation>
    </message>
    <message id="Chat_File_Not_Saved">
        <source></source>
        <translatorcomment>English: “%1” was not saved.</translatorcomment>
        <translation>«%1» no se ha guardado.</translation>
    </message>
    <message id="Chat_File_Not_Saved_No_Permission">
        <source></source>
        <translatorcomment>English: “%1” was not saved: you have no permission to write to that folder.</translatorcomment>
        <translation>«%1» no se ha guardado: no tiene permiso para escribir en esa carpeta.</translation>
    </message>
    <message id="Chat_File_Not_Saved_No_Space">
        <source></source>
        <translatorcomment>English: “%1” was not saved: the disk is full.</translatorcomment>
        <translation>«%1» no se ha guardado: el disco está lleno.</translation>
    </message>
    <message id="Chat_File_Not_Saved_Refused">
        <source></source>
        <translatorcomment>English: “%1” was not saved: the service did not hand over the file.</translatorcomment>
        <translation>«%1» no se ha guardado: el servicio no ha entregado el archivo.</translation>
    </message>
    <message id="Chat_File_Saved_As">
        <source></source>
        <translatorcomment>English: Saved as “%1”</translatorcomment>
        <translation>Guardado como «%1»</translation>
    </message>
    <message id="Chat_Message_Too_Large">
        <source></source>
        <translatorcomment>English: A message of %1 was too large to show.</translatorcomment>
        <translation>Un mensaje de %1 era demasiado grande para mostrarlo.</translation>
    </message>
    <message id="Choose_Folder">
        <source></source>
        <translatorcomment>English: Choose a folder</translatorcomment>
        <translation>Elegir carpeta</translation>
    </message>
    <message id="Cloning">
        <source></source>
        <translatorcomment>English: Duplicating</translatorcomment>
        <translation>Duplicando</translation>
    </message>
    <message id="Close">
        <source></source>
        <translatorcomment>English: Close</translatorcomment>
        <translation>Cerrar</translation>
    </message>
    <message id="Closed_Unexpectedly">
        <source></source>
        <translatorcomment>English: Velmoran closed unexpectedly</translatorcomment>
        <translation>Velmoran se cerró inesperadamente</translation>
    </message>
    <message id="Code_Used">
        <source></source>
        <translatorcomment>English: Used</translatorcomment>
        <translation>Usado</translation>
    </message>
    <message id="Coiped">
        <source></source>
        <translatorcomment>English: Copied</translatorcomment>
        <translation>Copiado</translation>
    </message>
    <message id="Config">
        <source></source>
        <translatorcomment>English: Configure</translatorcomment>
        <translation>Configurar</translation>
    </message>
    <message id="Console">
        <source></source>
        <translatorcomment>English: Console</translatorcomment>
        <translation>Consola</translation>
    </message>
    <message id="Copy">
        <source></source>
        <translatorcomment>English: Copy</translatorcomment>
        <translation>Copiar</translation>
    </message>
    <message id="Copy_Diagnostics">
        <source></source>
        <translatorcomment>English: Copy diagnostics</translatorcomment>
        <translation>Copiar diagnóstico</translation>
    </message>
    <message id="Copy_Invitation_Code">
        <source></source>
        <translatorcomment>English: Copy code</translatorcomment>
        <translation>Copiar código</translation>
    </message>
    <message id="Copy_Sign_In_Link">
        <source></source>
        <translatorcomment>English: Copy sign-in link</translatorcomment>
        <translation>Copiar enlace de acceso</translation>
    </message>
    <message id="Copyright">
        <source></source>
        <translatorcomment>English: © Halberk. All rights reserved.</translatorcomment>
        <translation>© Halberk. Todos los derechos reservados.</translation>
    </message>
    <message id="Create_New_Agent">
        <source></source>
        <translatorcomment>English: Create new agent</translatorcomment>
        <translation>Crear agente</translation>
    </message>
    <message id="DEV">
        <source></source>
        <translatorcomment>English: DEV</translatorcomment>
        <translation>DEV</translation>
    </message>
    <message id="Destroy">
        <source></source>
        <translatorcomment>English: Delete</translatorcomment>
        <translation>Eliminar</translation>
    </message>
    <message id="Destroy_Agent_Message">
        <source></source>
        <translatorcomment>English: The agent is deleted at the service for good, with its settings, schedule and messages on this computer.</translatorcomment>
        <translation>El agente se eliminará del servicio para siempre, junto con sus ajustes, su programación y sus mensajes en este equipo.</translation>
    </message>
    <message id="Destroy_Agent_Title">
        <source></source>
        <translatorcomment>English: Delete this agent?</translatorcomment>
        <translation>¿Eliminar este agente?</translation>
    </message>
    <message id="Diagnostics">
        <source></source>
        <translatorcomment>English: Diagnostics</translatorcomment>
        <translation>Diagnóstico</translation>
    </message>
    <message id="Diagnostics_Copied">
        <source></source>
        <translatorcomment>English: Diagnostics copied</translatorcomment>
        <translation>Diagnóstico copiado</translation>
    </message>
    <message id="Discord">
        <source></source>
        <translatorcomment>English: Discord</translatorcomment>
        <translation>Discord</translation>
    </message>
    <message id="Dismiss">
        <source></source>
        <translatorcomment>English: Dismiss</translatorcomment>
        <translation>Descartar</translation>
    </message>
    <message id="Domain">
        <source></source>
        <translatorcomment>English: Domain</translatorcomment>
        <translation>Ámbito</translation>
    </message>
    <message id="Download">
        <source></source>
        <translatorcomment>English: Download</translatorcomment>
        <translation>Descargar</translation>
    </message>
    <message id="Draft">
        <source></source>
        <translatorcomment>English: Draft</translatorcomment>
        <translation>Borrador</translation>
    </message>
    <message id="Duplicate">
        <source></source>
        <translatorcomment>English: Duplicate</translatorcomment>
        <translation>Duplicar</translation>
    </message>
    <message id="Email">
        <source></source>
        <translatorcomment>English: Email</translatorcomment>
        <translation>Correo</translation>
    </message>
    <message id="Env_Loading">
        <source></source>
        <translatorcomment>English: Installing the agent runtime…</translatorcomment>
        <translation>Instalando el entorno de ejecución…</translation>
    </message>
    <message id="Failed">
        <source></source>
        <translatorcomment>English: Failed</translatorcomment>
        <translation>Fallido</translation>
    </message>
    <message id="Hide">
        <source></source>
        <translatorcomment>English: Hide</translatorcomment>
        <translation>Ocultar</translation>
    </message>
    <message id="Hour">
        <source></source>
        <translatorcomment>English: Hour</translatorcomment>
        <translation>Hora</translation>
    </message>
    <message id="Invitation_Code">
        <source></source>
        <translatorcomment>English: Invitation codes</translatorcomment>
        <translation>Códigos de invitación</translation>
    </message>
    <message id="Invite">
        <source></source>
        <translatorcomment>English: Invite</translatorcomment>
        <translation>Invitar</translation>
    </message>
    <message id="Isolate_Agents">
        <source></source>
        <translatorcomment>English: Isolate agents</translatorcomment>
        <translation>Aislar agentes</translation>
    </message>
    <message id="Isolation_Off_Message">
        <source></source>
        <translatorcomment>English: Agents will be able to read and change all your files, including keys and passwords. Turn this off only if you trust every agent you run.</translatorcomment>
        <translation>Los agentes podrán leer y cambiar todos sus archivos, incluidas claves y contraseñas. Desactívelo solo si confía en todos los agentes que ejecuta.</translation>
    </message>
    <message id="Isolation_Off_Title">
        <source></source>
        <translatorcomment>English: Turn off isolation?</translatorcomment>
        <translation>¿Desactivar el aislamiento?</translation>
    </message>
    <message id="Isolation_Turn_Off">
        <source></source>
        <translatorcomment>English: Turn Off</translatorcomment>
        <translation>Desactivar</translation>
    </message>
    <message id="Isolation_Unavailable_Notice">
        <source></source>
        <translatorcomment>English: Agents run without isolation on this system</translatorcomment>
        <translation>Los agentes se ejecutan sin aislamiento en este sistema</translation>
    </message>
    <message id="Network_Isolation_Unavailable_Notice">
        <source></source>
        <translatorcomment>English: Isolated agents share this computer's network</translatorcomment>
        <translation>Los agentes aislados comparten la red de este equipo</translation>
    </message>
    <message id="Keychain_Not_Answering_Notice">
        <source></source>
        <translatorcomment>English: The keychain does not answer. Signing in waits until it does.</translatorcomment>
        <translation>El llavero no responde. El inicio de sesión espera hasta que responda.</translation>
    </message>
    <message id="Language">
        <source></source>
        <translatorcomment>English: Language</translatorcomment>
        <translation>Idioma</translation>
    </message>
    <message id="Loading">
        <source></source>
        <translatorcomment>English: Loading…</translatorcomment>
        <translation>Cargando…</translation>
    </message>
    <message id="Market">
        <source></source>
        <translatorcomment>English: Market</translatorcomment>
        <translation>Mercado</translation>
    </message>
    <message id="Minute">
        <source></source>
        <translatorcomment>English: Minute</translatorcomment>
        <translation>Minuto</translation>
    </message>
    <message id="More">
        <source></source>
        <translatorcomment>English: More</translatorcomment>
        <translation>Más</translation>
    </message>
    <message id="Next_Month">
        <source></source>
        <translatorcomment>English: Next month</translatorcomment>
        <translation>Mes siguiente</translation>
    </message>
    <message id="Next_Run">
        <source></source>
        <translatorcomment>English: Next run</translatorcomment>
        <translation>Próxima ejecución</translation>
    </message>
    <message id="No_Agent_Tip">
        <source></source>
        <translatorcomment>English: No agent selected. Create one or choose one from the list.</translatorcomment>
        <translation>No hay ningún agente seleccionado. Crea uno o elige uno de la lista.</translation>
    </message>
    <message id="Notifications">
        <source></source>
        <translatorcomment>English: Notifications</translatorcomment>
        <translation>Notificaciones</translation>
    </message>
    <message id="OK">
        <source></source>
        <translatorcomment>English: OK</translatorcomment>
        <translation>Aceptar</translation>
    </message>
    <message id="Open_Agent_Browser">
        <source></source>
        <translatorcomment>English: Open agent browser</translatorcomment>
        <translation>Abrir navegador del agente</translation>
    </message>
    <message id="Open_Log_Folder">
        <source></source>
        <translatorcomment>English: Open log folder</translatorcomment>
        <translation>Abrir carpeta del registro</translation>
    </message>
    <message id="Open_Logs_Folder">
        <source></source>
        <translatorcomment>English: Open logs folder</translatorcomment>
        <translation>Abrir carpeta de registros</translation>
    </message>
    <message id="Open_Velmoran">
        <source></source>
        <translatorcomment>English: Open Velmoran</translatorcomment>
        <translation>Abrir Velmoran</translation>
    </message>
    <message id="Payment_History">
        <source></source>
        <translatorcomment>English: Payment history</translatorcomment>
        <translation>Historial de pagos</translation>
    </message>
    <message id="Platform_Mobile_Only">
        <source></source>
        <translatorcomment>English: This agent runs on mobile only</translatorcomment>
        <translation>Este agente solo funciona en móviles</translation>
    </message>
    <message id="Platform_Web_Only">
        <source></source>
        <translatorcomment>English: This agent runs on the web only</translatorcomment>
        <translation>Este agente solo funciona en la web</translation>
    </message>
    <message id="Points">
        <source></source>
        <translatorcomment>English: Points</translatorcomment>
        <translation>Puntos</translation>
    </message>
    <message id="Previous_Month">
        <source></source>
        <translatorcomment>English: Previous month</translatorcomment>
        <translation>Mes anterior</translation>
    </message>
    <message id="Privacy_Policy">
        <source></source>
        <translatorcomment>English: Privacy policy</translatorcomment>
        <translation>Privacidad</translation>
    </message>
    <message id="Profile">
        <source></source>
        <translatorcomment>English: Profile</translatorcomment>
        <translation>Perfil</translation>
    </message>
    <message id="Quit">
        <source></source>
        <translatorcomment>English: Quit</translatorcomment>
        <translation>Salir</translation>
    </message>
    <message id="Ready">
        <source></source>
        <translatorcomment>English: Ready</translatorcomment>
        <translation>Listo</translation>
    </message>
    <message id="Reconnecting">
        <source></source>
        <translatorcomment>English: Reconnecting…</translatorcomment>
        <translation>Reconectando…</translation>
    </message>
    <message id="Refresh_Agents">
        <source></source>
        <translatorcomment>English: Refresh agents</translatorcomment>
        <translation>Actualizar agentes</translation>
    </message>
    <message id="Retry_Runtime_Installation">
        <source></source>
        <translatorcomment>English: Retry runtime installation</translatorcomment>
        <translation>Reintentar la instalación</translation>
    </message>
    <message id="Reveal">
        <source></source>
        <translatorcomment>English: Show</translatorcomment>
        <translation>Mostrar</translation>
    </message>
    <message id="Run">
        <source></source>
        <translatorcomment>English: Run</translatorcomment>
        <translation>Ejecutar</translation>
    </message>
    <message id="Run_Disk_Full_Notice">
        <source></source>
        <translatorcomment>English: The disk is full: the run of “%1” could not be recorded completely.</translatorcomment>
        <translation>El disco está lleno: la ejecución de «%1» no se ha podido registrar por completo.</translation>
    </message>
    <message id="Run_Failed_Disk_Full">
        <source></source>
        <translatorcomment>English: Failed: disk full</translatorcomment>
        <translation>Error: disco lleno</translation>
    </message>
    <message id="Run_Disk_Full">
        <source></source>
        <translatorcomment>English: Disk full</translatorcomment>
        <translation>Disco lleno</translation>
    </message>
    <message id="Run_Agent_Folder_Unwritable">
        <source></source>
        <translatorcomment>English: The agent's folder cannot be written</translatorcomment>
        <translation>No se puede escribir en la carpeta del agente</translation>
    </message>
    <message id="Run_Isolated">
        <source></source>
        <translatorcomment>English: Isolated</translatorcomment>
        <translation>Aislado</translation>
    </message>
    <message id="Run_Isolated_Shared_Network">
        <source></source>
        <translatorcomment>English: Isolated, sharing the network</translatorcomment>
        <translation>Aislado, con la red compartida</translation>
    </message>
    <message id="Run_Manual">
        <source></source>
        <translatorcomment>English: Manual</translatorcomment>
        <translation>Manual</translation>
    </message>
    <message id="Run_Not_Isolated">
        <source></source>
        <translatorcomment>English: Not isolated</translatorcomment>
        <translation>Sin aislar</translation>
    </message>
    <message id="Run_Scheduled">
        <source></source>
        <translatorcomment>English: Scheduled</translatorcomment>
        <translation>Programada</translation>
    </message>
    <message id="Running">
        <source></source>
        <translatorcomment>English: Running</translatorcomment>
        <translation>En ejecución</translation>
    </message>
    <message id="Runs">
        <source></source>
        <translatorcomment>English: Runs</translatorcomment>
        <translation>Ejecuciones</translation>
    </message>
    <message id="Sandbox_Program_Missing">
        <source></source>
        <translatorcomment>English: The sandbox program %1 could not be started</translatorcomment>
        <translation>No se pudo iniciar el programa de aislamiento %1</translation>
    </message>
    <message id="Sandbox_Trial_Failed">
        <source></source>
        <translatorcomment>English: The trial sandbox failed (exit status %1)</translatorcomment>
        <translation>La prueba de aislamiento falló (estado de salida %1)</translation>
    </message>
    <message id="Sandbox_Trial_Timed_Out">
        <source></source>
        <translatorcomment>English: The trial sandbox did not end in time</translatorcomment>
        <translation>La prueba de aislamiento no terminó a tiempo</translation>
    </message>
    <message id="Save">
        <source></source>
        <translatorcomment>English: Save</translatorcomment>
        <translation>Guardar</translation>
    </message>
    <message id="Schedule">
        <source></source>
        <translatorcomment>English: Schedule</translatorcomment>
        <translation>Programar</translation>
    </message>
    <message id="Schedule_Day">
        <source></source>
        <translatorcomment>English: Every day</translatorcomment>
        <translation>Cada día</translation>
    </message>
    <message id="Schedule_Hour">
        <source></source>
        <translatorcomment>English: Every hour</translatorcomment>
        <translation>Cada hora</translation>
    </message>
    <message id="Schedule_Minute">
        <source></source>
        <translatorcomment>English: Every minute</translatorcomment>
        <translation>Cada minuto</translation>
    </message>
    <message id="Schedule_Month">
        <source></source>
        <translatorcomment>English: Every month</translatorcomment>
        <translation>Cada mes</translation>
    </message>
    <message id="Schedule_None">
        <source></source>
        <translatorcomment>English: No schedule</translatorcomment>
        <translation>Sin programar</translation>
    </message>
    <message id="Schedule_Week">
        <source></source>
        <translatorcomment>English: Every week</translatorcomment>
        <translation>Cada semana</translation>
    </message>
    <message id="Second">
        <source></source>
        <translatorcomment>English: Second</translatorcomment>
        <translation>Segundo</translation>
    </message>
    <message id="Settings">
        <source></source>
        <translatorcomment>English: Settings</translatorcomment>
        <translation>Ajustes</translation>
    </message>
    <message id="Sign_In">
        <source></source>
        <translatorcomment>English: Sign in</translatorcomment>
        <translation>Iniciar sesión</translation>
    </message>
    <message id="Sign_In_Link_Copied">
        <source></source>
        <translatorcomment>English: Sign-in link copied</translatorcomment>
        <translation>Enlace de acceso copiado</translation>
    </message>
    <message id="Sign_In_Tip">
        <source></source>
        <translatorcomment>English: Sign in to use your agents</translatorcomment>
        <translation>Inicia sesión para usar tus agentes</translation>
    </message>
    <message id="Sign_In_Waiting">
        <source></source>
        <translatorcomment>English: Waiting for sign-in in the browser…</translatorcomment>
        <translation>Esperando el inicio de sesión en el navegador…</translation>
    </message>
    <message id="Sign_Out">
        <source></source>
        <translatorcomment>English: Sign out</translatorcomment>
        <translation>Cerrar sesión</translation>
    </message>
    <message id="Sign_Up">
        <source></source>
        <translatorcomment>English: Sign up</translatorcomment>
        <translation>Regístrate</translation>
    </message>
    <message id="Sign_Up_Tip">
        <source></source>
        <translatorcomment>English: No account yet?</translatorcomment>
        <translation>¿No tienes cuenta?</translation>
    </message>
    <message id="Start_At_Login">
        <source></source>
        <translatorcomment>English: Start at login</translatorcomment>
        <translation>Abrir al iniciar sesión</translation>
    </message>
    <message id="Status">
        <source></source>
        <translatorcomment>English: Status</translatorcomment>
        <translation>Estado</translation>
    </message>
    <message id="Stop">
        <source></source>
        <translatorcomment>English: Stop</translatorcomment>
        <translation>Detener</translation>
    </message>
    <message id="Store_Set_Aside_Notice">
        <source></source>
        <translatorcomment>English: The local store was damaged and has been kept as %1; a new one was started.</translatorcomment>
        <translation>El almacén local estaba dañado y se ha guardado como %1; se ha creado uno nuevo.</translation>
    </message>
    <message id="Submit">
        <source></source>
        <translatorcomment>English: Submit</translatorcomment>
        <translation>Enviar</translation>
    </message>
    <message id="Terms_Of_Service">
        <source></source>
        <translatorcomment>English: Terms of service</translatorcomment>
        <translation>Términos del servicio</translation>
    </message>
    <message id="Theme">
        <source></source>
        <translatorcomment>English: Theme</translatorcomment>
        <translation>Tema</translation>
    </message>
    <message id="Theme_Dark">
        <source></source>
        <translatorcomment>English: Dark</translatorcomment>
        <translation>Oscuro</translation>
    </message>
    <message id="Theme_Light">
        <source></source>
        <translatorcomment>English: Light</translatorcomment>
        <translation>Claro</translation>
    </message>
    <message id="Theme_System">
        <source></source>
        <translatorcomment>English: System</translatorcomment>
        <translation>Sistema</translation>
    </message>
    <message id="Transcation_History">
        <source></source>
        <translatorcomment>English: Transaction history</translatorcomment>
        <translation>Historial de transacciones</translation>
    </message>
    <message id="USD">
        <source></source>
        <translatorcomment>English: USD</translatorcomment>
        <translation>USD</translation>
    </message>
    <message id="Update">
        <source></source>
        <translatorcomment>English: Update</translatorcomment>
        <translation>Cambiar</translation>
    </message>
    <message id="Upgrade">
        <source></source>
        <translatorcomment>English: Upgrade</translatorcomment>
        <translation>Actualizar</translation>
    </message>
    <message id="VMR">
        <source></source>
        <translatorcomment>English: VMR</translatorcomment>
        <translation>VMR</translation>
    </message>
    <message id="Version">
        <source></source>
        <translatorcomment>English: Version</translatorcomment>
        <translation>Versión</translation>
    </message>
    <message id="View_Usage">
        <source></source>
        <translatorcomment>English: View usage</translatorcomment>
        <translation>Ver uso</translation>
    </message>
    <message id="Wallet">
        <source></source>
        <translatorcomment>English: Wallet</translatorcomment>
        <translation>Cartera</translation>
    </message>
    <message id="X">
        <source></source>
        <translatorcomment>English: X</translatorcomment>
        <translation>X</translation>
    </message>
    <message id="Run_Succeeded">
        <source></source>
        <translatorcomment>English: Finished</translatorcomment>
        <translation>Completada</translation>
    </message>
    <message id="Run_Failed_Status">
        <source></source>
        <translatorcomment>English: Failed (exit status %1)</translatorcomment>
        <translation>Falló (estado de salida %1)</translation>
    </message>
    <message id="Run_Not_Started">
        <source></source>
        <translatorcomment>English: Did not start</translatorcomment>
        <translation>No se inició</translation>
    </message>
    <message id="Run_Interrupted">
        <source></source>
        <translatorcomment>English: Interrupted</translatorcomment>
        <translation>Interrumpida</translation>
    </message>
    <message id="Run_Agent_Removed">
        <source></source>
        <translatorcomment>English: Stopped: agent removed</translatorcomment>
        <translation>Detenida: agente eliminado</translation>
    </message>
    <message id="No_Runs_Yet">
        <source></source>
        <translatorcomment>English: No runs yet</translatorcomment>
        <translation>Aún no hay ejecuciones</translation>
    </message>
    <message id="Run_Log">
        <source></source>
        <translatorcomment>English: Run log</translatorcomment>
        <translation>Registro de la ejecución</translation>
    </message>
    <message id="Log_Missing">
        <source></source>
        <translatorcomment>English: This run's log file is no longer there.</translatorcomment>
        <translation>El archivo de registro de esta ejecución ya no existe.</translation>
    </message>
    <message id="Log_Empty">
        <source></source>
        <translatorcomment>English: This run's log is empty.</translatorcomment>
        <translation>El registro de esta ejecución está vacío.</translation>
    </message>
    <message id="Log_Changed">
        <source></source>
        <translatorcomment>English: The log file was changed or removed; showing what was read before.</translatorcomment>
        <translation>El archivo de registro cambió o se eliminó; se muestra lo leído antes.</translation>
    </message>
    <message id="Log_Not_A_File">
        <source></source>
        <translatorcomment>English: This log was replaced by something other than a log file, so it is not shown.</translatorcomment>
        <translation>Este registro se sustituyó por algo que no es un archivo de registro, por lo que no se muestra.</translation>
    </message>
    <message id="Log_Memory_Limit">
        <source></source>
        <translatorcomment>English: Earlier parts of this long log are not shown; open the log folder to read them.</translatorcomment>
        <translation>Las partes anteriores de este registro largo no se muestran; abre la carpeta de registros para leerlas.</translation>
    </message>
    <message id="Run_Finished_Notice">
        <source></source>
        <translatorcomment>English: The run finished.</translatorcomment>
        <translation>La ejecución terminó.</translation>
    </message>
    <message id="Run_Failed_Notice">
        <source></source>
        <translatorcomment>English: The run failed with exit status %1.</translatorcomment>
        <translation>La ejecución falló con el estado de salida %1.</translation>
    </message>
    <message id="Run_Not_Started_Notice">
        <source></source>
        <translatorcomment>English: The run could not start: %1</translatorcomment>
        <translation>La ejecución no pudo iniciarse: %1</translation>
    </message>
    <message id="Run_Agent_Removed_Notice">
        <source></source>
        <translatorcomment>English: The run was stopped: the agent was removed from the service.</translatorcomment>
        <translation>La ejecución se detuvo: el agente se eliminó del servicio.</translation>
    </message>
</context>
</TS>
