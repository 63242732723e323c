// Placeholder until the runner lands.
#pragma once
