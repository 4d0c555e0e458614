<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="vi">
<context>
    <name></name>
    <message id="Account">
        <source></source>
        <translatorcomment>English: Account</translatorcomment>
        <translation>Tài khoản</translation>
    </message>
    <message id="Agent_Browser_Already_Open">
        <source></source>
        <translatorcomment>English: The agent browser is already open.</translatorcomment>
        <translation>Trình duyệt của tác tử đã được mở.</translation>
    </message>
    <message id="Agent_Browser_Not_Opened">
        <source></source>
        <translatorcomment>English: The agent browser could not be opened.</translatorcomment>
        <translation>Không thể mở trình duyệt của tác tử.</translation>
    </message>
    <message id="Agent_Goal">
        <source></source>
        <translatorcomment>English: Goal</translatorcomment>
        <translation>Mục tiêu</translation>
    </message>
    <message id="Agent_Interactive_Tip">
        <source></source>
        <translatorcomment>English: Waiting for your response</translatorcomment>
        <translation>Đang chờ bạn phản hồi</translation>
    </message>
    <message id="Agent_Introduction">
        <source></source>
        <translatorcomment>English: Introduction</translatorcomment>
        <translation>Giới thiệu</translation>
    </message>
    <message id="Agent_Settings">
        <source></source>
        <translatorcomment>English: Agent settings</translatorcomment>
        <translation>Cài đặt tác nhân</translation>
    </message>
    <message id="Agents">
        <source></source>
        <translatorcomment>English: Agents</translatorcomment>
        <translation>Tác nhân</translation>
    </message>
    <message id="Agents_Running">
        <source></source>
        <translatorcomment>English: Agents running: %1</translatorcomment>
        <translation>Tác nhân đang chạy: %1</translation>
    </message>
    <message id="Background_Running">
        <source></source>
        <translatorcomment>English: Run in the background</translatorcomment>
        <translation>Chạy nền</translation>
    </message>
    <message id="Background_Running_Needs_Tray">
        <source></source>
        <translatorcomment>English: Needs a system tray, which this desktop does not offer.</translatorcomment>
        <translation>Cần khay hệ thống, nhưng màn hình nền này không có.</translation>
    </message>
    <message id="Background_Running_Notice">
        <source></source>
        <translatorcomment>English: Velmoran keeps running in the background. Open it again from the tray icon.</translatorcomment>
        <translation>Velmoran vẫn tiếp tục chạy nền. Hãy mở lại từ biểu tượng trên khay hệ thống.</translation>
    </message>
    <message id="Balance">
        <source></source>
        <translatorcomment>English: Balance</translatorcomment>
        <translation>Số dư</translation>
    </message>
    <message id="Balance_Low">
        <source></source>
        <translatorcomment>English: Low balance</translatorcomment>
        <translation>Số dư thấp</translation>
    </message>
    <message id="Balance_Zero">
        <source></source>
        <translatorcomment>English: No balance left</translatorcomment>
        <translation>Hết số dư</translation>
    </message>
    <message id="Blockchain">
        <source></source>
        <translatorcomment>English: Blockchain</translatorcomment>
        <translation>Chuỗi khối</translation>
    </message>
    <message id="Building">
        <source></source>
        <translatorcomment>English: Building</translatorcomment>
        <translation>Đang xây dựng</translation>
    </message>
    <message id="Cancel">
        <source></source>
        <translatorcomment>English: Cancel</translatorcomment>
        <translation>Hủy</translation>
    </message>
    <message id="Chat_File_Not_Saved">
        <source></source>
        <translatorcomment>English: “%1” was not saved.</translatorcomment>
        <translation>Chưa lưu được “%1”.</translation>
    </message>
    <message id="Chat_File_Not_Saved_No_Permission">
        <source></source>
        <translatorcomment>English: “%1” was not saved: you have no permission to write to that folder.</translatorcomment>
        <translation>Chưa lưu được “%1”: bạn không có quyền ghi vào thư mục đó.</translation>
    </message>
    <message id="Chat_File_Not_Saved_No_Space">
        <source></source>
        <translatorcomment>English: “%1” was not saved: the disk is full.</translatorcomment>
        <translation>Chưa lưu được “%1”: ổ đĩa đã đầy.</translation>
    </message>
    <message id="Chat_File_Not_Saved_Refused">
        <source></source>
        <translatorcomment>English: “%1” was not saved: the service did not hand over the file.</translatorcomment>
        <translation>Chưa lưu được “%1”: dịch vụ không cung cấp tệp.</translation>
    </message>
    <message id="Chat_File_Saved_As">
        <source></source>
        <translatorcomment>English: Saved as “%1”</translatorcomment>
        <translation>Đã lưu thành “%1”</translation>
    </message>
    <message id="Chat_Message_Too_Large">
        <source></source>
        <translatorcomment>English: A message of %1 was too large to show.</translatorcomment>
        <translation>Một tin nhắn %1 quá lớn để hiển thị.</translation>
    </message>
    <message id="Choose_Folder">
        <source></source>
        <translatorcomment>English: Choose a folder</translatorcomment>
        <translation>Chọn thư mục</translation>
    </message>
    <message id="Cloning">
        <source></source>
        <translatorcomment>English: Duplicating</translatorcomment>
        <translation>Đang nhân bản</translation>
    </message>
    <message id="Close">
        <source></source>
        <translatorcomment>English: Close</translatorcomment>
        <translation>Đóng</translation>
    </message>
    <message id="Closed_Unexpectedly">
        <source></source>
        <translatorcomment>English: Velmoran closed unexpectedly</translatorcomment>
        <translation>Velmoran đã đóng đột ngột</translation>
    </message>
    <message id="Code_Used">
        <source></source>
        <translatorcomment>English: Used</translatorcomment>
        <translation>Đã dùng</translation>
    </message>
    <message id="Coiped">
        <source></source>
        <translatorcomment>English: Copied</translatorcomment>
        <translation>Đã sao chép</translation>
    </message>
    <message id="Config">
        <source></source>
        <translatorcomment>English: Configure</translatorcomment>
        <translation>Cấu hình</translation>
    </message>
    <message id="Console">
        <source></source>
        <translatorcomment>English: Console</translatorcomment>
        <translation>Bảng điều khiển</translation>
    </message>
    <message id="Copy">
        <source></source>
        <translatorcomment>English: Copy</translatorcomment>
        <translation>Sao chép</translation>
    </message>
    <message id="Copy_Diagnostics">
        <source></source>
        <translatorcomment>English: Copy diagnostics</translatorcomment>
        <translation>Sao chép thông tin chẩn đoán</translation>
    </message>
    <message id="Copy_Invitation_Code">
        <source></source>
        <translatorcomment>English: Copy code</translatorcomment>
        <translation>Sao chép mã</translation>
    </message>
    <message id="Copy_Sign_In_Link">
        <source></source>
        <translatorcomment>English: Copy sign-in link</translatorcomment>
        <translation>Sao chép liên kết đăng nhập</translation>
    </message>
    <message id="Copyright">
        <source></source>
        <translatorcomment>English: © Halberk. All rights reserved.</translatorcomment>
        <translation>© Halberk. Bảo lưu mọi quyền.</translation>
    </message>
    <message id="Create_New_Agent">
        <source></source>
        <translatorcomment>English: Create new agent</translatorcomment>
        <translation>Tạo tác nhân mới</translation>
    </message>
    <message id="DEV">
        <source></source>
        <translatorcomment>English: DEV</translatorcomment>
        <translation>DEV</translation>
    </message>
    <message id="Destroy">
        <source></source>
        <translatorcomment>English: Delete</translatorcomment>
        <translation>Xóa</translation>
    </message>
    <message id="Destroy_Agent_Message">
        <source></source>
        <translatorcomment>English: The agent is deleted at the service for good, with its settings, schedule and messages on this computer.</translatorcomment>
        <translation>Tác nhân sẽ bị xóa vĩnh viễn khỏi dịch vụ, cùng với cài đặt, lịch chạy và tin nhắn trên máy tính này.</translation>
    </message>
    <message id="Destroy_Agent_Title">
        <source></source>
        <translatorcomment>English: Delete this agent?</translatorcomment>
        <translation>Xóa tác nhân này?</translation>
    </message>
    <message id="Diagnostics">
        <source></source>
        <translatorcomment>English: Diagnostics</translatorcomment>
        <translation>Chẩn đoán</translation>
    </message>
    <message id="Diagnostics_Copied">
        <source></source>
        <translatorcomment>English: Diagnostics copied</translatorcomment>
        <translation>Đã sao chép thông tin chẩn đoán</translation>
    </message>
    <message id="Discord">
        <source></source>
        <translatorcomment>English: Discord</translatorcomment>
        <translation>Discord</translation>
    </message>
    <message id="Dismiss">
        <source></source>
        <translatorcomment>English: Dismiss</translatorcomment>
        <translation>Bỏ qua</translation>
    </message>
    <message id="Domain">
        <source></source>
        <translatorcomment>English: Domain</translatorcomment>
        <translation>Lĩnh vực</translation>
    </message>
    <message id="Download">
        <source></source>
        <translatorcomment>English: Download</translatorcomment>
        <translation>Tải xuống</translation>
    </message>
    <message id="Draft">
        <source></source>
        <translatorcomment>English: Draft</translatorcomment>
        <translation>Bản nháp</translation>
    </message>
    <message id="Duplicate">
        <source></source>
        <translatorcomment>English: Duplicate</translatorcomment>
        <translation>Nhân bản</translation>
    </message>
    <message id="Email">
        <source></source>
        <translatorcomment>English: Email</translatorcomment>
        <translation>Thư điện tử</translation>
    </message>
    <message id="Env_Loading">
        <source></source>
        <translatorcomment>English: Installing the agent runtime…</translatorcomment>
        <translation>Đang cài đặt môi trường chạy…</translation>
    </message>
    <message id="Failed">
        <source></source>
        <translatorcomment>English: Failed</translatorcomment>
        <translation>Thất bại</translation>
    </message>
    <message id="Hide">
        <source></source>
        <translatorcomment>English: Hide</translatorcomment>
        <translation>Ẩn</translation>
    </message>
    <message id="Hour">
        <source></source>
        <translatorcomment>English: Hour</translatorcomment>
        <translation>Giờ</translation>
    </message>
    <message id="Invitation_Code">
        <source></source>
        <translatorcomment>English: Invitation codes</translatorcomment>
        <translation>Mã mời</translation>
    </message>
    <message id="Invite">
        <source></source>
        <translatorcomment>English: Invite</translatorcomment>
        <translation>Mời</translation>
    </message>
    <message id="Isolate_Agents">
        <source></source>
        <translatorcomment>English: Isolate agents</translatorcomment>
        <translation>Cô lập tác tử</translation>
    </message>
    <message id="Isolation_Off_Message">
        <source></source>
        <translatorcomment>English: Agents will be able to read and change all your files, including keys and passwords. Turn this off only if you trust every agent you run.</translatorcomment>
        <translation>Tác tử sẽ có thể đọc và thay đổi mọi tệp của bạn, kể cả khóa và mật khẩu. Chỉ tắt nếu bạn tin tưởng mọi tác tử bạn chạy.</translation>
    </message>
    <message id="Isolation_Off_Title">
        <source></source>
        <translatorcomment>English: Turn off isolation?</translatorcomment>
        <translation>Tắt cô lập?</translation>
    </message>
    <message id="Isolation_Turn_Off">
        <source></source>
        <translatorcomment>English: Turn Off</translatorcomment>
        <translation>Tắt</translation>
    </message>
    <message id="Isolation_Unavailable_Notice">
        <source></source>
        <translatorcomment>English: Agents run without isolation on this system</translatorcomment>
        <translation>Tác tử chạy không cô lập trên hệ thống này</translation>
    </message>
    <message id="Network_Isolation_Unavailable_Notice">
        <source></source>
        <translatorcomment>English: Isolated agents share this computer's network</translatorcomment>
        <translation>Các tác tử được cô lập dùng chung mạng của máy tính này</translation>
    </message>
    <message id="Keychain_Not_Answering_Notice">
        <source></source>
        <translatorcomment>English: The keychain does not answer. Signing in waits until it does.</translatorcomment>
        <translation>Chuỗi khóa không phản hồi. Việc đăng nhập sẽ chờ cho đến khi nó phản hồi.</translation>
    </message>
    <message id="Language">
        <source></source>
        <translatorcomment>English: Language</translatorcomment>
        <translation>Ngôn ngữ</translation>
    </message>
    <message id="Loading">
        <source></source>
        <translatorcomment>English: Loading…</translatorcomment>
        <translation>Đang tải…</translation>
    </message>
    <message id="Market">
        <source></source>
        <translatorcomment>English: Market</translatorcomment>
        <translation>Cửa hàng</translation>
    </message>
    <message id="Minute">
        <source></source>
        <translatorcomment>English: Minute</translatorcomment>
        <translation>Phút</translation>
    </message>
    <message id="More">
        <source></source>
        <translatorcomment>English: More</translatorcomment>
        <translation>Thêm</translation>
    </message>
    <message id="Next_Month">
        <source></source>
        <translatorcomment>English: Next month</translatorcomment>
        <translation>Tháng sau</translation>
    </message>
    <message id="Next_Run">
        <source></source>
        <translatorcomment>English: Next run</translatorcomment>
        <translation>Lần chạy tiếp theo</translation>
    </message>
    <message id="No_Agent_Tip">
        <source></source>
        <translatorcomment>English: No agent selected. Create one or choose one from the list.</translatorcomment>
        <translation>Chưa chọn tác nhân nào. Hãy tạo mới hoặc chọn từ danh sách.</translation>
    </message>
    <message id="Notifications">
        <source></source>
        <translatorcomment>English: Notifications</translatorcomment>
        <translation>Thông báo</translation>
    </message>
    <message id="OK">
        <source></source>
        <translatorcomment>English: OK</translatorcomment>
        <translation>Đồng ý</translation>
    </message>
    <message id="Open_Agent_Browser">
        <source></source>
        <translatorcomment>English: Open agent browser</translatorcomment>
        <translation>Mở trình duyệt của tác nhân</translation>
    </message>
    <message id="Open_Log_Folder">
        <source></source>
        <translatorcomment>English: Open log folder</translatorcomment>
        <translation>Mở thư mục chứa nhật ký</translation>
    </message>
    <message id="Open_Logs_Folder">
        <source></source>
        <translatorcomment>English: Open logs folder</translatorcomment>
        <translation>Mở thư mục nhật ký</translation>
    </message>
    <message id="Open_Velmoran">
        <source></source>
        <translatorcomment>English: Open Velmoran</translatorcomment>
        <translation>Mở Velmoran</translation>
    </message>
    <message id="Payment_History">
        <source></source>
        <translatorcomment>English: Payment history</translatorcomment>
        <translation>Lịch sử thanh toán</translation>
    </message>
    <message id="Platform_Mobile_Only">
        <source></source>
        <translatorcomment>English: This agent runs on mobile only</translatorcomment>
        <translation>Tác nhân này chỉ chạy trên di động</translation>
    </message>
    <message id="Platform_Web_Only">
        <source></source>
        <translatorcomment>English: This agent runs on the web only</translatorcomment>
        <translation>Tác nhân này chỉ chạy trên web</translation>
    </message>
    <message id="Points">
        <source></source>
        <translatorcomment>English: Points</translatorcomment>
        <translation>Điểm</translation>
    </message>
    <message id="Previous_Month">
        <source></source>
        <translatorcomment>English: Previous month</translatorcomment>
        <translation>Tháng trước</translation>
    </message>
    <message id="Privacy_Policy">
        <source></source>
        <translatorcomment>English: Privacy policy</translatorcomment>
        <translation>Quyền riêng tư</translation>
    </message>
    <message id="Profile">
        <source></source>
        <translatorcomment>English: Profile</translatorcomment>
        <translation>Hồ sơ</translation>
    </message>
    <message id="Quit">
        <source></source>
        <translatorcomment>English: Quit</translatorcomment>
        <translation>Thoát</translation>
    </message>
    <message id="Ready">
        <source></source>
        <translatorcomment>English: Ready</translatorcomment>
        <translation>Sẵn sàng</translation>
    </message>
    <message id="Reconnecting">
        <source></source>
        <translatorcomment>English: Reconnecting…</translatorcomment>
        <translation>Đang kết nối lại…</translation>
    </message>
    <message id="Refresh_Agents">
        <source></source>
        <translatorcomment>English: Refresh agents</translatorcomment>
        <translation>Làm mới tác nhân</translation>
    </message>
    <message id="Retry_Runtime_Installation">
        <source></source>
        <translatorcomment>English: Retry runtime installation</translatorcomment>
        <translation>Thử cài đặt lại môi trường chạy</translation>
    </message>
    <message id="Reveal">
        <source></source>
        <translatorcomment>English: Show</translatorcomment>
        <translation>Hiện</translation>
    </message>
    <message id="Run">
        <source></source>
        <translatorcomment>English: Run</translatorcomment>
        <translation>Chạy</translation>
    </message>
    <message id="Run_Disk_Full_Notice">
        <source></source>
        <translatorcomment>English: The disk is full: the run of “%1” could not be recorded completely.</translatorcomment>
        <translation>Ổ đĩa đã đầy: không thể ghi lại đầy đủ lần chạy của “%1”.</translation>
    </message>
    <message id="Run_Failed_Disk_Full">
        <source></source>
        <translatorcomment>English: Failed: disk full</translatorcomment>
        <translation>Thất bại: ổ đĩa đầy</translation>
    </message>
    <message id="Run_Disk_Full">
        <source></source>
        <translatorcomment>English: Disk full</translatorcomment>
        <translation>Ổ đĩa đầy</translation>
    </message>
    <message id="Run_Agent_Folder_Unwritable">
        <source></source>
        <translatorcomment>English: The agent's folder cannot be written</translatorcomment>
        <translation>Không thể ghi vào thư mục của tác tử</translation>
    </message>
    <message id="Run_Isolated">
        <source></source>
        <translatorcomment>English: Isolated</translatorcomment>
        <translation>Cô lập</translation>
    </message>
    <message id="Run_Isolated_Shared_Network">
        <source></source>
        <translatorcomment>English: Isolated, sharing the network</translatorcomment>
        <translation>Đã cô lập, dùng chung mạng</translation>
    </message>
    <message id="Run_Manual">
        <source></source>
        <translatorcomment>English: Manual</translatorcomment>
        <translation>Thủ công</translation>
    </message>
    <message id="Run_Not_Isolated">
        <source></source>
        <translatorcomment>English: Not isolated</translatorcomment>
        <translation>Không cô lập</translation>
    </message>
    <message id="Run_Scheduled">
        <source></source>
        <translatorcomment>English: Scheduled</translatorcomment>
        <translation>Theo lịch</translation>
    </message>
    <message id="Running">
        <source></source>
        <translatorcomment>English: Running</translatorcomment>
        <translation>Đang chạy</translation>
    </message>
    <message id="Runs">
        <source></source>
        <translatorcomment>English: Runs</translatorcomment>
        <translation>Lần chạy</translation>
    </message>
    <message id="Sandbox_Program_Missing">
        <source></source>
        <translatorcomment>English: The sandbox program %1 could not be started</translatorcomment>
        <translation>Không thể khởi động chương trình hộp cát %1</translation>
    </message>
    <message id="Sandbox_Trial_Failed">
        <source></source>
        <translatorcomment>English: The trial sandbox failed (exit status %1)</translatorcomment>
        <translation>Hộp cát thử nghiệm thất bại (mã thoát %1)</translation>
    </message>
    <message id="Sandbox_Trial_Timed_Out">
        <source></source>
        <translatorcomment>English: The trial sandbox did not end in time</translatorcomment>
        <translation>Hộp cát thử nghiệm không kết thúc kịp thời</translation>
    </message>
    <message id="Save">
        <source></source>
        <translatorcomment>English: Save</translatorcomment>
        <translation>Lưu</translation>
    </message>
    <message id="Schedule">
        <source></source>
        <translatorcomment>English: Schedule</translatorcomment>
        <translation>Lịch chạy</translation>
    </message>
    <message id="Schedule_Day">
        <source></source>
        <translatorcomment>English: Every day</translatorcomment>
        <translation>Hằng ngày</translation>
    </message>
    <message id="Schedule_Hour">
        <source></source>
        <translatorcomment>English: Every hour</translatorcomment>
        <translation>Hằng giờ</translation>
    </message>
    <message id="Schedule_Minute">
        <source></source>
        <translatorcomment>English: Every minute</translatorcomment>
        <translation>Mỗi phút</translation>
    </message>
    <message id="Schedule_Month">
        <source></source>
        <translatorcomment>English: Every month</translatorcomment>
        <translation>Hằng tháng</translation>
    </message>
    <message id="Schedule_None">
        <source></source>
        <translatorcomment>English: No schedule</translatorcomment>
        <translation>Không có lịch</translation>
    </message>
    <message id="Schedule_Week">
        <source></source>
        <translatorcomment>English: Every week</translatorcomment>
        <translation>Hằng tuần</translation>
    </message>
    <message id="Second">
        <source></source>
        <translatorcomment>English: Second</translatorcomment>
        <translation>Giây</translation>
    </message>
    <message id="Settings">
        <source></source>
        <translatorcomment>English: Settings</translatorcomment>
        <translation>Cài đặt</translation>
    </message>
    <message id="Sign_In">
        <source></source>
        <translatorcomment>English: Sign in</translatorcomment>
        <translation>Đăng nhập</translation>
    </message>
    <message id="Sign_In_Link_Copied">
        <source></source>
        <translatorcomment>English: Sign-in link copied</translatorcomment>
        <translation>Đã sao chép liên kết đăng nhập</translation>
    </message>
    <message id="Sign_In_Tip">
        <source></source>
        <translatorcomment>English: Sign in to use your agents</translatorcomment>
        <translation>Đăng nhập để dùng các tác nhân của bạn</translation>
    </message>
    <message id="Sign_In_Waiting">
        <source></source>
        <translatorcomment>English: Waiting for sign-in in the browser…</translatorcomment>
        <translation>Đang chờ đăng nhập trên trình duyệt…</translation>
    </message>
    <message id="Sign_Out">
        <source></source>
        <translatorcomment>English: Sign out</translatorcomment>
        <translation>Đăng xuất</translation>
    </message>
    <message id="Sign_Up">
        <source></source>
        <translatorcomment>English: Sign up</translatorcomment>
        <translation>Đăng ký</translation>
    </message>
    <message id="Sign_Up_Tip">
        <source></source>
        <translatorcomment>English: No account yet?</translatorcomment>
        <translation>Chưa có tài khoản?</translation>
    </message>
    <message id="Start_At_Login">
        <source></source>
        <translatorcomment>English: Start at login</translatorcomment>
        <translation>Khởi động khi đăng nhập</translation>
    </message>
    <message id="Status">
        <source></source>
        <translatorcomment>English: Status</translatorcomment>
        <translation>Trạng thái</translation>
    </message>
    <message id="Stop">
        <source></source>
        <translatorcomment>English: Stop</translatorcomment>
        <translation>Dừng</translation>
    </message>
    <message id="Store_Set_Aside_Notice">
        <source></source>
        <translatorcomment>English: The local store was damaged and has been kept as %1; a new one was started.</translatorcomment>
        <translation>Kho dữ liệu cục bộ bị hỏng và đã được giữ lại thành %1; một kho mới đã được tạo.</translation>
    </message>
    <message id="Submit">
        <source></source>
        <translatorcomment>English: Submit</translatorcomment>
        <translation>Gửi</translation>
    </message>
    <message id="Terms_Of_Service">
        <source></source>
        <translatorcomment>English: Terms of service</translatorcomment>
        <translation>Điều khoản dịch vụ</translation>
    </message>
    <message id="Theme">
        <source></source>
        <translatorcomment>English: Theme</translatorcomment>
        <translation>Giao diện</translation>
    </message>
    <message id="Theme_Dark">
        <source></source>
        <translatorcomment>English: Dark</translatorcomment>
        <translation>Tối</translation>
    </message>
    <message id="Theme_Light">
        <source></source>
        <translatorcomment>English: Light</translatorcomment>
        <translation>Sáng</translation>
    </message>
    <message id="Theme_System">
        <source></source>
        <translatorcomment>English: System</translatorcomment>
        <translation>Theo hệ thống</translation>
    </message>
    <message id="Transcation_History">
        <source></source>
        <translatorcomment>English: Transaction history</translatorcomment>
        <translation>Lịch sử giao dịch</translation>
    </message>
    <message id="USD">
        <source></source>
        <translatorcomment>English: USD</translatorcomment>
        <translation>USD</translation>
    </message>
    <message id="Update">
        <source></source>
        <translatorcomment>English: Update</translatorcomment>
        <translation>Thay đổi</translation>
    </message>
    <message id="Upgrade">
        <source></source>
        <translatorcomment>English: Upgrade</translatorcomment>
        <translation>Cập nhật</translation>
    </message>
    <message id="VMR">
        <source></source>
        <translatorcomment>English: VMR</translatorcomment>
        <translation>VMR</translation>
    </message>
    <message id="Version">
        <source></source>
        <translatorcomment>English: Version</translatorcomment>
        <translation>Phiên bản</translation>
    </message>
    <message id="View_Usage">
        <source></source>
        <translatorcomment>English: View usage</translatorcomment>
        <translation>Xem mức sử dụng</translation>
    </message>
    <message id="Wallet">
        <source></source>
        <translatorcomment>English: Wallet</translatorcomment>
        <translation>Ví</translation>
    </message>
    <message id="X">
        <source></source>
        <translatorcomment>English: X</translatorcomment>
        <translation>X</translation>
    </message>
    <message id="Run_Succeeded">
        <source></source>
        <translatorcomment>English: Finished</translatorcomment>
        <translation>Hoàn tất</translation>
    </message>
    <message id="Run_Failed_Status">
        <source></source>
        <translatorcomment>English: Failed (exit status %1)</translatorcomment>
        <translation>Thất bại (mã thoát %1)</translation>
    </message>
    <message id="Run_Not_Started">
        <source></source>
        <translatorcomment>English: Did not start</translatorcomment>
        <translation>Không khởi động</translation>
    </message>
    <message id="Run_Interrupted">
        <source></source>
        <translatorcomment>English: Interrupted</translatorcomment>
        <translation>Bị gián đoạn</translation>
    </message>
    <message id="Run_Agent_Removed">
        <source></source>
        <translatorcomment>English: Stopped: agent removed</translatorcomment>
        <translation>Đã dừng: tác tử đã bị xóa</translation>
    </message>
    <message id="No_Runs_Yet">
        <source></source>
        <translatorcomment>English: No runs yet</translatorcomment>
        <translation>Chưa có lần chạy nào</translation>
    </message>
    <message id="Run_Log">
        <source></source>
        <translatorcomment>English: Run log</translatorcomment>
        <translation>Nhật ký lần chạy</translation>
    </message>
    <message id="Log_Missing">
        <source></source>
        <translatorcomment>English: This run's log file is no longer there.</translatorcomment>
        <translation>Tệp nhật ký của lần chạy này không còn nữa.</translation>
    </message>
    <message id="Log_Empty">
        <source></source>
        <translatorcomment>English: This run's log is empty.</translatorcomment>
        <translation>Nhật ký của lần chạy này trống.</translation>
    </message>
    <message id="Log_Changed">
        <source></source>
        <translatorcomment>English: The log file was changed or removed; showing what was read before.</translatorcomment>
        <translation>Tệp nhật ký đã bị thay đổi hoặc xóa; đang hiển thị phần đã đọc trước đó.</translation>
    </message>
    <message id="Log_Not_A_File">
        <source></source>
        <translatorcomment>English: This log was replaced by something other than a log file, so it is not shown.</translatorcomment>
        <translation>Nhật ký này đã bị thay bằng thứ không phải tệp nhật ký nên không được hiển thị.</translation>
    </message>
    <message id="Log_Memory_Limit">
        <source></source>
        <translatorcomment>English: Earlier parts of this long log are not shown; open the log folder to read them.</translatorcomment>
        <translation>Các phần trước của nhật ký dài này không được hiển thị; hãy mở thư mục nhật ký để đọc.</translation>
    </message>
    <message id="Run_Finished_Notice">
        <source></source>
        <translatorcomment>English: The run finished.</translatorcomment>
        <translation>Lần chạy đã hoàn tất.</translation>
    </message>
    <message id="Run_Failed_Notice">
        <source></source>
        <translatorcomment>English: The run failed with exit status %1.</translatorcomment>
        <translation>Lần chạy thất bại với mã thoát %1.</translation>
    </message>
    <message id="Run_Not_Started_Notice">
        <source></source>
        <translatorcomment>English: The run could not start: %1</translatorcomment>
        <translation>Không thể bắt đầu lần chạy: %1</translation>
    </message>
    <message id="Run_Agent_Removed_Notice">
        <source></source>
        <translatorcomment>English: The run was stopped: the agent was removed from the service.</translatorcomment>
        <translation>Lần chạy đã dừng: tác tử đã bị xóa khỏi dịch vụ.</translation>
    </message>
</context>
</TS>
