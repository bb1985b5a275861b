// Reaches into the world view for the modes' tests: the simulation it draws
// and the agent's figure.
#pragma once

#include "HVWorldView.h"

class FHVWorldViewInspector
{
public:
	static FHVRaidSim* SimOf(const AHVWorldView& View) { return View.Sim; }
	static USkeletalMeshComponent* AgentMesh(const AHVWorldView& View) { return View.AgentView.Mesh; }
};
