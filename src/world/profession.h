// Professions and their skills: doctors and psychologists treat, marines shoot, scientists disarm.
#pragma once

#include <string>

class CrewMember;
class GameObject;

class Profession {
  public:
    virtual ~Profession() = default;
    virtual std::string name() const = 0;
    virtual void ApplySkill(CrewMember* Who, GameObject* Target);
    virtual GameObject* SeekTarget(CrewMember* Who);
};

class Medic : public Profession {
  public:
    std::string name() const override;
    void ApplySkill(CrewMember* Who, GameObject* Target) override;
    GameObject* SeekTarget(CrewMember* Who) override;
};

class Psychologist : public Profession {
  public:
    std::string name() const override;
    void ApplySkill(CrewMember* Who, GameObject* Target) override;
    GameObject* SeekTarget(CrewMember* Who) override;
};

class Marine : public Profession {
  public:
    std::string name() const override;
    void ApplySkill(CrewMember* Who, GameObject* Target) override;
    GameObject* SeekTarget(CrewMember* Who) override;
};

class Scientist : public Profession {
  public:
    std::string name() const override;
    void ApplySkill(CrewMember* Who, GameObject* Target) override;
    GameObject* SeekTarget(CrewMember* Who) override;
};

class None : public Profession {
  public:
    std::string name() const override;
};
