// Placeholder until the task list is drawn: the paint cycle is opened and closed, so that the
// window counts as painted and the system does not ask again, but nothing is drawn yet.
#include "tasks/task_paint.h"

#include "app/app_state.h"

void PaintTaskList() {
  PAINTSTRUCT paint;
  memset(&paint, 0, sizeof(paint));
  BeginPaint(AppState.MainWindow, &paint);
  EndPaint(AppState.MainWindow, &paint);
}
