// Resource and control ids shared by the resource script and the code.
#pragma once

#define IDD_DESTINATION 103
#define IDD_DESTINATION_BANNER 131
#define IDD_PASSWORD 130
#define IDD_OVERWRITE 132
#define IDD_LICENSE 133
#define IDI_SFX 137

#define IDC_DESTINATION 1000
#define IDC_BROWSE 1001
#define IDC_STATUS 1003
#define IDC_PASSWORD 1004
#define IDC_HEADING 1007
#define IDC_PROGRESS 1008
#define IDC_BANNER -1
#define IDC_YES_TO_ALL 1009
#define IDC_NO_TO_ALL 1010
#define IDC_LICENSE_TEXT 1011
#define IDC_QUESTION 0xFFFF  // as a message box's text
