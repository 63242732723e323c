#include "app/app_state.h"

thread_local AppStateRecord AppState;

const WCHAR DefaultStartMenuPath[] = TEXT("\\Windows\\Start Menu");
