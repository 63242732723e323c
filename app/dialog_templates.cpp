#include "app/dialog_templates.h"

#include "app/app_state.h"

HWND CreateDialogFromTemplate(WORD templateId, HWND owner, DLGPROC proc) {
  HRSRC resource = FindResourceW(AppState.Instance, MAKEINTRESOURCE(templateId), RT_DIALOG);
  if (resource == NULL) return NULL;
  HGLOBAL loaded = LoadResource(AppState.Instance, resource);
  if (loaded == NULL) return NULL;
  const DLGTEMPLATE* dialogTemplate = static_cast<const DLGTEMPLATE*>(LockResource(loaded));
  if (dialogTemplate == NULL) return NULL;
  return CreateDialogIndirectParamW(AppState.Instance, dialogTemplate, owner, proc, 0);
}
